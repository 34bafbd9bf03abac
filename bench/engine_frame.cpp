// Frame cost of the engine: a scene of 400 objects, 150 colliders and 100 running components,
// and the copy and release of a ten-object template. Also counts heap allocations per frame in
// steady state (the goal is none).
#include <benchmark/benchmark.h>

// The counting allocator below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// Moves its object back and forth, like an enemy crossing the view.
struct Mover : eng::Component {
  float speed = 1.0f;
  void OnFrame() override {
    object().Translate({speed * deltaTime(), 0, 0}, eng::Space::World);
    if (object().position().x > 30 || object().position().x < -30) speed = -speed;
  }
};

// Runs a routine forever, waking every 0.1 s.
struct Ticker : eng::Component {
  int ticks = 0;
  eng::Routine Tick() {
    for (;;) {
      co_await eng::Wait(0.1);
      ++ticks;
    }
  }
};

void BuildBusyScene(eng::World& w) {
  for (int i = 0; i < 400; ++i) {
    auto& o = w.Create("object");
    o.SetPosition({static_cast<float>(i % 40) * 1.5f - 30, 0, static_cast<float>(i / 40) * 6.0f + 10});
    if (i < 150) eng::Collider::Box(o, {1, 1, 1}, {}, i % 10 == 0);
    if (i < 150) o.Add<eng::Body>();
    if (i < 80) o.Add<Mover>().speed = 1.0f + static_cast<float>(i % 7);
    if (i >= 380) o.Add<Ticker>().Tick();
  }
}

void BM_FrameStep(benchmark::State& state) {
  eng::Engine engine;
  engine.scenes().Add("busy", BuildBusyScene);
  engine.LoadScene("busy");
  for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);  // reach steady state
  const long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    engine.Step(1.0 / 50.0);  // one physics step per frame
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_CopyAndDestroyTemplate(benchmark::State& state) {
  eng::Engine engine;
  engine.scenes().Add("empty", [](eng::World&) {});
  engine.LoadScene("empty");
  auto t = eng::MakeTemplate("Barco", [](eng::Object& root) {
    eng::Collider::Box(root, {4, 2, 10});
    root.Add<eng::Body>();
    root.Add<Mover>();
    for (int i = 0; i < 9; ++i) root.world().Create("part", &root).SetLocalPosition({0, 0, static_cast<float>(i)});
  });
  for (auto _ : state) {
    eng::Object& o = engine.world().Copy(*t, {0, 0, 20}, glm::quat(1, 0, 0, 0));
    o.Destroy();
    engine.world().ReleaseGone();
  }
}
BENCHMARK(BM_CopyAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
