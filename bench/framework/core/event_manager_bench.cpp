// Delivery cost of the event hub against a Boost.Signals2 signal doing the same work, in the same run.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base_event.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"

namespace {

enum class BenchEventType : std::int32_t { Tick = 0 };

class OuterEvent final : public Tessel::BaseEvent<BenchEventType, std::int32_t> {
public:
    explicit OuterEvent(std::int32_t target) : BaseEvent(BenchEventType::Tick, target) {}
};
class InnerEvent final : public Tessel::BaseEvent<BenchEventType, std::int32_t> {
public:
    explicit InnerEvent(std::int32_t target) : BaseEvent(BenchEventType::Tick, target) {}
};

// A listener doing the least a real one does: read the event.
class Counter : public Tessel::ListenerOwner {
public:
    void OnOuter(const OuterEvent& event) { _sum += event.Target(); }
    void OnInner(const InnerEvent& event) { _sum += event.Target(); }
    std::int64_t _sum = 0;
};

// The outer listener of the nested case dispatches one inner event.
class Relay : public Tessel::ListenerOwner {
public:
    explicit Relay(Tessel::EventManager& hub) : _hub(&hub) {}
    void OnOuter(const OuterEvent& event) { _hub->DispatchEvent(InnerEvent(event.Target())); }

private:
    Tessel::EventManager* _hub;
};

void HubListeners(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Tessel::EventManager hub;
    hub.Init();
    std::vector<Counter> counters(count);
    for (Counter& counter : counters) hub.AddEventListener<OuterEvent>(&counter, &Counter::OnOuter);
    std::int32_t target = 0;
    for (auto _ : state) {
        hub.DispatchEvent(OuterEvent(++target));
    }
    benchmark::DoNotOptimize(counters.front()._sum);
    state.SetItemsProcessed(state.iterations());
}

void Signals2Listeners(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    boost::signals2::signal<void(const OuterEvent&)> signal;
    std::vector<Counter> counters(count);
    for (Counter& counter : counters) {
        signal.connect([&counter](const OuterEvent& event) { counter.OnOuter(event); });
    }
    std::int32_t target = 0;
    for (auto _ : state) {
        signal(OuterEvent(++target));
    }
    benchmark::DoNotOptimize(counters.front()._sum);
    state.SetItemsProcessed(state.iterations());
}

void HubNested(benchmark::State& state) {
    Tessel::EventManager hub;
    hub.Init();
    Relay relay(hub);
    Counter counter;
    hub.AddEventListener<OuterEvent>(&relay, &Relay::OnOuter);
    hub.AddEventListener<InnerEvent>(&counter, &Counter::OnInner);
    std::int32_t target = 0;
    for (auto _ : state) {
        hub.DispatchEvent(OuterEvent(++target));
    }
    benchmark::DoNotOptimize(counter._sum);
    state.SetItemsProcessed(state.iterations());
}

void Signals2Nested(benchmark::State& state) {
    boost::signals2::signal<void(const OuterEvent&)> outer;
    boost::signals2::signal<void(const InnerEvent&)> inner;
    Counter counter;
    outer.connect([&inner](const OuterEvent& event) { inner(InnerEvent(event.Target())); });
    inner.connect([&counter](const InnerEvent& event) { counter.OnInner(event); });
    std::int32_t target = 0;
    for (auto _ : state) {
        outer(OuterEvent(++target));
    }
    benchmark::DoNotOptimize(counter._sum);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Signals2Listeners)->Arg(1)->Arg(10);
BENCHMARK(HubListeners)->Arg(1)->Arg(10);
BENCHMARK(Signals2Nested);
BENCHMARK(HubNested);

}  // namespace

BENCHMARK_MAIN();
