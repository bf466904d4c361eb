// Engine benchmarks: a headless frame with many idle components, routine resumes.
#include <benchmark/benchmark.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

class IdleComponent : public Component {
  OUTPOST_COMPONENT(IdleComponent, Component)
 public:
  int value = 0;
};

class Ticker : public Component {
  OUTPOST_COMPONENT(Ticker, Component)
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

class Resumer : public Component {
  OUTPOST_COMPONENT(Resumer, Component)
 public:
  long long resumes = 0;
  Coroutine Loop() {
    for (;;) {
      ++resumes;
      co_await NextFrame{};
    }
  }
};

// A headless frame over N idle components (one per object), the kind most of a scene is.
void BM_FrameIdleComponents(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<IdleComponent>();
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  state.counters["components"] = n;
}
BENCHMARK(BM_FrameIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with every component running an (almost empty) Update.
void BM_FrameUpdatingComponents(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Ticker>();
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  state.counters["components"] = n;
}
BENCHMARK(BM_FrameUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Cost of one routine resume: N routines waiting a frame each, per frame, minus frame overhead.
void BM_CoroutineResume(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  auto* r = GameObject::Create("r")->AddComponent<Resumer>();
  for (int i = 0; i < n; ++i) r->StartCoroutine(r->Loop());
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);  // items/s = resumes per second
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoroutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
