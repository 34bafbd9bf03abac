// UI routing: a canvas with a button; a scripted tap at its centre reaches its handler.
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

int main() {
  eng::Engine engine;
  int clicks = 0;
  eng::Object* button = nullptr;
  engine.scenes().Add("demo", [&](eng::World& w) {
    auto& canvas = w.Create("Canvas");
    canvas.Add<eng::Canvas>();
    canvas.Add<eng::RectBox>(eng::kReferenceSize);
    button = &w.Create("btnPlay", &canvas);
    button->Add<eng::RectBox>(glm::vec2(300, 120));
    button->Add<eng::UiImage>();
    button->Add<eng::UiButton>().clicked.push_back([&clicks] { std::printf("clicked %d\n", ++clicks); });
  });
  engine.LoadScene("demo");
  headless::HeadlessRunner runner(engine);
  runner.TapObject(*button);
  return clicks == 1 ? 0 : 1;
}
