// Physics triggers: a marker on a turning drum enters a volume once per turn, like the carry of a
// digit counter.
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct Carry : eng::Component {
  int turns = 0;
  void OnVolumeEnter(eng::Object& other) override {
    if (other.name() == "marker") std::printf("carry %d\n", ++turns);
  }
};

struct Spin : eng::Component {
  void OnFrame() override { object().Rotate({360.0f * deltaTime(), 0, 0}); }  // one turn a second
};

}  // namespace

int main() {
  eng::Engine engine;
  int* turns = nullptr;
  engine.scenes().Add("demo", [&turns](eng::World& w) {
    auto& drum = w.Create("drum");
    drum.Add<Spin>();
    auto& marker = w.Create("marker", &drum);
    marker.SetLocalPosition({0, 0.5f, 0});  // a quarter turn before the volume
    eng::Collider::Sphere(marker, 0.05f);
    auto& volume = w.Create("volume");
    volume.SetPosition({0, 0, -0.5f});
    eng::Collider::Box(volume, {0.2f, 0.1f, 0.1f}, {}, true);
    turns = &volume.Add<Carry>().turns;
  });
  engine.LoadScene("demo");
  headless::HeadlessRunner runner(engine, 1.0 / 50.0);
  runner.Advance(3.05);
  return (turns && *turns == 3) ? 0 : 1;
}
