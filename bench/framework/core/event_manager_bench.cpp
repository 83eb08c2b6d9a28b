// Delivery cost of the event hub against Boost.Signals2 doing the same work in the same run.
//
// Every listener does the same small piece of work (it adds the event's subtype and target to its
// tally) on both sides, so the difference is the delivery machinery. Times are per delivered event:
// one dispatch to N listeners is N deliveries; a nested dispatch adds the relay's own delivery.
#include "framework/core/event_manager.h"

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>

#include "bench/support/bench_summary.h"
#include "framework/core/base_event.h"
#include "framework/core/listener_owner.h"

namespace VeloraBench {
namespace {

enum class TickType : std::int32_t { Even = 0, Odd = 1 };

class TickEvent final : public Tessel::BaseEvent<TickType, std::int32_t> {
public:
    explicit TickEvent(std::int32_t target) : BaseEvent(static_cast<TickType>(target & 1), target) {}
};
// The event a relay dispatches while it handles a TickEvent.
class EchoEvent final : public Tessel::BaseEvent<TickType, std::int32_t> {
public:
    explicit EchoEvent(std::int32_t target) : BaseEvent(static_cast<TickType>(target & 1), target) {}
};

template <class Event>
void Tally(std::int64_t& sum, const Event& event) {
    sum += static_cast<std::int64_t>(event.EventSubtype()) + event.Target();
    benchmark::DoNotOptimize(sum);
}

class Counter : public Tessel::ListenerOwner {
public:
    void OnTick(const TickEvent& event) { Tally(_sum, event); }
    void OnEcho(const EchoEvent& event) { Tally(_sum, event); }

private:
    std::int64_t _sum = 0;
};

// Listens to TickEvent and, depth first, dispatches an EchoEvent from inside its handler.
class HubRelay : public Tessel::ListenerOwner {
public:
    explicit HubRelay(Tessel::EventManager& hub) : _hub(&hub) {}
    void OnTick(const TickEvent& event) {
        Tally(_sum, event);
        _hub->DispatchEvent(EchoEvent(event.Target()));
    }

private:
    Tessel::EventManager* _hub;
    std::int64_t _sum = 0;
};

void CountDeliveries(benchmark::State& state, std::int64_t deliveriesPerIteration) {
    state.SetItemsProcessed(state.iterations() * deliveriesPerIteration);
    state.counters["per_delivery"] =
        benchmark::Counter(static_cast<double>(deliveriesPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- One dispatch to N listeners -----------------------------------------------------------------

void HubDispatch(benchmark::State& state) {
    const auto listeners = static_cast<std::size_t>(state.range(0));
    Tessel::EventManager hub;
    hub.Init();
    std::vector<Counter> counters(listeners);
    for (Counter& counter : counters) hub.AddEventListener<TickEvent>(&counter, &Counter::OnTick);
    std::int32_t target = 0;
    for (auto _ : state) hub.DispatchEvent(TickEvent(++target));
    CountDeliveries(state, state.range(0));
}

void Signals2Dispatch(benchmark::State& state) {
    const auto listeners = static_cast<std::size_t>(state.range(0));
    boost::signals2::signal<void(const TickEvent&)> tick;
    std::vector<Counter> counters(listeners);
    for (Counter& counter : counters) tick.connect([&counter](const TickEvent& event) { counter.OnTick(event); });
    std::int32_t target = 0;
    for (auto _ : state) tick(TickEvent(++target));
    CountDeliveries(state, state.range(0));
}

// ---- Nested: the one listener of TickEvent dispatches an EchoEvent to N listeners ------------------

void HubNested(benchmark::State& state) {
    const auto listeners = static_cast<std::size_t>(state.range(0));
    Tessel::EventManager hub;
    hub.Init();
    HubRelay relay(hub);
    hub.AddEventListener<TickEvent>(&relay, &HubRelay::OnTick);
    std::vector<Counter> counters(listeners);
    for (Counter& counter : counters) hub.AddEventListener<EchoEvent>(&counter, &Counter::OnEcho);
    std::int32_t target = 0;
    for (auto _ : state) hub.DispatchEvent(TickEvent(++target));
    CountDeliveries(state, 1 + state.range(0));
}

void Signals2Nested(benchmark::State& state) {
    const auto listeners = static_cast<std::size_t>(state.range(0));
    boost::signals2::signal<void(const TickEvent&)> tick;
    boost::signals2::signal<void(const EchoEvent&)> echo;
    std::int64_t relaySum = 0;
    tick.connect([&relaySum, &echo](const TickEvent& event) {
        Tally(relaySum, event);
        echo(EchoEvent(event.Target()));
    });
    std::vector<Counter> counters(listeners);
    for (Counter& counter : counters) echo.connect([&counter](const EchoEvent& event) { counter.OnEcho(event); });
    std::int32_t target = 0;
    for (auto _ : state) tick(TickEvent(++target));
    CountDeliveries(state, 1 + state.range(0));
}

BENCHMARK(Signals2Dispatch)->Arg(1)->Arg(10);
BENCHMARK(HubDispatch)->Arg(1)->Arg(10);
BENCHMARK(Signals2Nested)->Arg(1)->Arg(10);
BENCHMARK(HubNested)->Arg(1)->Arg(10);

// The hub is to take at most half of Signals2's time per delivered event.
constexpr double kHubTarget = 0.5;
[[maybe_unused]] const bool kComparisons =
    BenchSummary::AddRatio("hub/Signals2, 1 listener", "HubDispatch/1", "Signals2Dispatch/1", kHubTarget) &&
    BenchSummary::AddRatio("hub/Signals2, 10 listeners", "HubDispatch/10", "Signals2Dispatch/10", kHubTarget) &&
    BenchSummary::AddRatio("hub/Signals2, nested, 1 inner listener", "HubNested/1", "Signals2Nested/1", kHubTarget) &&
    BenchSummary::AddRatio("hub/Signals2, nested, 10 inner listeners", "HubNested/10", "Signals2Nested/10", kHubTarget);

}  // namespace
}  // namespace VeloraBench
