// Frame overhead of the headless driver with many behaviours, against an empty scene in the same run.
//
// One iteration is one frame (HeadlessDriver::RunFrames(1)). The behaviours are created and warmed up
// (started, and dropped from the frame list when they have no per-frame hooks) before timing begins.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/headless/headless_driver.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace VeloraBench {
namespace {

// No per-frame hook: after its first frame it costs nothing per frame.
class IdleBehaviour final : public Engine::Behaviour {
    VELORA_CLASS(IdleBehaviour, Engine::Behaviour)
};

// An Update that does next to nothing, so the frame cost is the engine's calling of it.
class TickingBehaviour final : public Engine::Behaviour {
    VELORA_CLASS(TickingBehaviour, Engine::Behaviour)

public:
    void Update() override { benchmark::DoNotOptimize(++_ticks); }

private:
    std::int64_t _ticks = 0;
};

// Enough frames for every hook to have run once (physics steps do not run in every frame).
constexpr std::int64_t kWarmUpFrames = 4;

template <class B>
void RunFrames(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime);
    const std::int64_t objects = state.range(0);
    for (std::int64_t i = 0; i < objects; ++i) {
        Engine::GameObject::Create("Object " + std::to_string(i)).AddComponent<B>();
    }
    driver.RunFrames(kWarmUpFrames);
    for (auto _ : state) driver.RunFrames(1);
    state.counters["behaviours"] = static_cast<double>(objects);
}

void FrameEmpty(benchmark::State& state) { RunFrames<IdleBehaviour>(state); }
void FrameIdleBehaviours(benchmark::State& state) { RunFrames<IdleBehaviour>(state); }
void FrameUpdatingBehaviours(benchmark::State& state) { RunFrames<TickingBehaviour>(state); }

BENCHMARK(FrameEmpty)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameIdleBehaviours)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameUpdatingBehaviours)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// A frame with 10,000 behaviours that have no per-frame work is to take at most 0.3 ms.
constexpr double kFrameBudgetMilliseconds = 0.3;
[[maybe_unused]] const bool kComparisons =
    BenchSummary::AddTime("frame, empty scene", "FrameEmpty/0") &&
    BenchSummary::AddTime("frame, 10,000 idle behaviours", "FrameIdleBehaviours/10000", kFrameBudgetMilliseconds) &&
    BenchSummary::AddTime("frame, 10,000 behaviours with Update", "FrameUpdatingBehaviours/10000") &&
    BenchSummary::AddRatio("10,000 idle / empty scene", "FrameIdleBehaviours/10000", "FrameEmpty/0");

}  // namespace
}  // namespace VeloraBench

VELORA_REGISTER_CLASS(VeloraBench::IdleBehaviour)
VELORA_REGISTER_CLASS(VeloraBench::TickingBehaviour)
