// A timed routine: a countdown that prints "3", "2", "1", "0" one second apart, run headless.
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct Countdown : eng::Component {
  // The returned Routine is not kept: the engine's frames carry it on after each Wait.
  void OnReady() override { Run(); }
  eng::Routine Run() {
    for (int n = 3; n >= 0; --n) {
      Print(std::to_string(n));
      co_await eng::Wait(1.0);
    }
    Print("go");
  }
};

}  // namespace

int main() {
  eng::Engine engine;
  engine.scenes().Add("demo", [](eng::World& w) { w.Create("countdown").Add<Countdown>(); });
  engine.LoadScene("demo");
  headless::HeadlessRunner runner(engine, 1.0 / 60.0);
  // The four one-second waits after 3, 2, 1 and 0 put "go" at about 4 s, so 4.5 s leaves room for
  // it.
  runner.Advance(4.5);
  return engine.clock().sinceStart() >= 4.5 ? 0 : 1;
}
