// Resume cost of routines waiting for the next frame, against resuming bare coroutines in the same run.
//
// One iteration is one headless frame in which every routine is resumed once; the time per resume
// includes the frame's own fixed cost spread over the routines. The baseline resumes as many plain
// C++20 coroutines that suspend unconditionally, which is the least any scheduler can cost.
#include "engine/routine/routine.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/headless/headless_driver.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace VeloraBench {
namespace {

class RoutineHost final : public Engine::Behaviour {
    VELORA_CLASS(RoutineHost, Engine::Behaviour)
};

constexpr std::int64_t kRoutinesPerHost = 100;

Engine::Routine ResumeEveryFrame(std::int64_t& resumes) {
    for (;;) {
        co_await Engine::WaitForNextFrame{};
        ++resumes;
    }
}

void CountResumes(benchmark::State& state, std::int64_t resumesPerIteration) {
    state.SetItemsProcessed(state.iterations() * resumesPerIteration);
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(resumesPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RoutineNextFrame(benchmark::State& state) {
    std::int64_t resumes = 0;
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime);
    const std::int64_t routines = state.range(0);
    RoutineHost* host = nullptr;
    for (std::int64_t i = 0; i < routines; ++i) {
        if (i % kRoutinesPerHost == 0) host = &Engine::GameObject::Create("Host").AddComponent<RoutineHost>();
        host->StartRoutine(ResumeEveryFrame(resumes));
    }
    driver.RunFrames(2);
    for (auto _ : state) driver.RunFrames(1);
    benchmark::DoNotOptimize(resumes);
    CountResumes(state, routines);
}

// The smallest coroutine that can be resumed again and again; its frame is destroyed with it.
class BareCoroutine {
public:
    struct promise_type {
        BareCoroutine get_return_object() {
            return BareCoroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    BareCoroutine(BareCoroutine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    BareCoroutine(const BareCoroutine&) = delete;
    BareCoroutine& operator=(const BareCoroutine&) = delete;
    BareCoroutine& operator=(BareCoroutine&&) = delete;
    ~BareCoroutine() {
        if (_handle) _handle.destroy();
    }

    void Resume() const { _handle.resume(); }

private:
    explicit BareCoroutine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> _handle;
};

BareCoroutine SuspendEveryTime(std::int64_t& resumes) {
    for (;;) {
        co_await std::suspend_always{};
        ++resumes;
    }
}

void BareCoroutineResume(benchmark::State& state) {
    std::int64_t resumes = 0;
    std::vector<BareCoroutine> coroutines;
    coroutines.reserve(static_cast<std::size_t>(state.range(0)));
    for (std::int64_t i = 0; i < state.range(0); ++i) coroutines.push_back(SuspendEveryTime(resumes));
    for (const BareCoroutine& coroutine : coroutines) coroutine.Resume();  // up to the first wait
    for (auto _ : state) {
        for (const BareCoroutine& coroutine : coroutines) coroutine.Resume();
    }
    benchmark::DoNotOptimize(resumes);
    CountResumes(state, state.range(0));
}

BENCHMARK(BareCoroutineResume)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutineNextFrame)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool kComparisons =
    BenchSummary::AddRatio("routine resume / bare coroutine, 1,000", "RoutineNextFrame/1000",
                           "BareCoroutineResume/1000") &&
    BenchSummary::AddRatio("routine resume / bare coroutine, 10,000", "RoutineNextFrame/10000",
                           "BareCoroutineResume/10000");

}  // namespace
}  // namespace VeloraBench

VELORA_REGISTER_CLASS(VeloraBench::RoutineHost)
