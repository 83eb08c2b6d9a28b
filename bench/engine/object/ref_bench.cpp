// Dereference cost of Ref<T> against a raw pointer to the same objects, in the same run.
//
// One iteration reads one field of each of N objects, through a Ref or through a raw pointer, either
// straight away (`ref->field`) or after the usual liveness check (`if (ref) ... ref->field`). With
// 1,000 objects everything stays in cache; with 100,000 the extra load of a Ref's shared cell shows.
#include "engine/object/ref.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/object/object.h"

namespace VeloraBench {
namespace {

class Target final : public Engine::Object {
public:
    explicit Target(std::int64_t value) : _value(value) {}
    [[nodiscard]] std::int64_t Value() const { return _value; }

private:
    std::int64_t _value;
};

// N live objects, reachable both ways.
struct Targets {
    explicit Targets(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            owned.push_back(std::make_unique<Target>(i));
            raw.push_back(owned.back().get());
            refs.emplace_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<Target>> owned;
    std::vector<Target*> raw;
    std::vector<Engine::Ref<Target>> refs;
};

void CountReads(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_read"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RawPointer(benchmark::State& state) {
    const Targets targets(state.range(0));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const Target* target : targets.raw) sum += target->Value();
        benchmark::DoNotOptimize(sum);
    }
    CountReads(state);
}

void RefArrow(benchmark::State& state) {
    const Targets targets(state.range(0));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const Engine::Ref<Target>& target : targets.refs) sum += target->Value();
        benchmark::DoNotOptimize(sum);
    }
    CountReads(state);
}

void RawPointerChecked(benchmark::State& state) {
    const Targets targets(state.range(0));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const Target* target : targets.raw) {
            if (target != nullptr) sum += target->Value();
        }
        benchmark::DoNotOptimize(sum);
    }
    CountReads(state);
}

void RefChecked(benchmark::State& state) {
    const Targets targets(state.range(0));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const Engine::Ref<Target>& target : targets.refs) {
            if (target) sum += target->Value();
        }
        benchmark::DoNotOptimize(sum);
    }
    CountReads(state);
}

BENCHMARK(RawPointer)->Arg(1'000)->Arg(100'000);
BENCHMARK(RefArrow)->Arg(1'000)->Arg(100'000);
BENCHMARK(RawPointerChecked)->Arg(1'000)->Arg(100'000);
BENCHMARK(RefChecked)->Arg(1'000)->Arg(100'000);

[[maybe_unused]] const bool kComparisons =
    BenchSummary::AddRatio("ref-> / raw->, 1,000 objects", "RefArrow/1000", "RawPointer/1000") &&
    BenchSummary::AddRatio("ref-> / raw->, 100,000 objects", "RefArrow/100000", "RawPointer/100000") &&
    BenchSummary::AddRatio("if (ref) ref-> / raw, 1,000 objects", "RefChecked/1000", "RawPointerChecked/1000") &&
    BenchSummary::AddRatio("if (ref) ref-> / raw, 100,000 objects", "RefChecked/100000", "RawPointerChecked/100000");

}  // namespace
}  // namespace VeloraBench
