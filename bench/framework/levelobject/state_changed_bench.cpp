// Cost of one StateChanged announcement on a level of 300 level objects that all listen to level-object events.
//
// Each object has one component with 4 records and 3 transitions whose owner-bound triggers count
// level-object events, so one dispatch reaches 300 components and 900 trigger handlers; every one of them
// looks at the event and all but the sender's own ignore it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/core/event_manager.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_trigger.h"

namespace VeloraBench {
namespace {

// Both base templates take an enum beside the record type; one value is enough, since the
// benchmark never sets a record's type.
enum class BenchStateType : std::int32_t { Base = 0 };
struct BenchState : Tessel::BaseComponentState<BenchStateType> {};

class BenchComponent final : public Tessel::BaseComponent<BenchState, BenchStateType> {
protected:
    // Activation and deactivation cost one increment, so the timing reflects the framework's
    // dispatch and not a component's own effect.
    void ActivateCurrentState() override { ++_changes; }
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override { ++_changes; }

private:
    std::int64_t _changes = 0;
};

// The summary label at the end spells out 300, so a change here has to be made there too.
constexpr int kObjects = 300;

void StateChangedDispatch(benchmark::State& state) {
    Engine::LogCapture quiet;
    Engine::PlatformInfo::SetRunning(true);
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime, 0.02f);

    // The transitions below receive raw pointers from this one set of three triggers. Ownership
    // stays with the vector, which has to live through the measured loop.
    std::vector<std::unique_ptr<Tessel::LevelObjectTrigger>> triggers;
    for (const auto type : {Tessel::LevelObjectEventType::AnimationEnd, Tessel::LevelObjectEventType::Enabled,
                            Tessel::LevelObjectEventType::StateChanged}) {
        auto trigger = std::make_unique<Tessel::LevelObjectTrigger>();
        trigger->SetEventType(type);
        // Completion would start the transition from A to B, and later iterations would no longer
        // measure the same state. The value still fits a signed 32-bit integer (maximum
        // 2,147,483,647).
        trigger->SetNeededCount(2000000000);  // never completes while measured
        trigger->SetTargetType(Tessel::TriggerWithLevelObjectType::TriggerOwner);
        triggers.push_back(std::move(trigger));
    }
    std::vector<Tessel::LevelObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        Engine::GameObject& object = Engine::GameObject::Create("Object " + std::to_string(i));
        // The object stays inactive until its states, initial state and records are all set, and
        // is activated as the last step.
        object.SetActive(false);
        std::vector<Tessel::LevelObjectState> states;
        for (const char* name : {"A", "B", "C", "D"}) states.emplace_back(name);
        // All three transitions leave A, the initial state, and lead to B; the other states have
        // none.
        for (const auto& trigger : triggers) {
            states[0].StateTransitions().emplace_back(trigger.get(), std::vector<Tessel::StateTransitionDescription>{
                                                                         Tessel::StateTransitionDescription("B")});
        }
        // The address of this component is stored further down, after another component has been
        // added, so it has to stay stable across AddComponent.
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        levelObject.SetStates(std::move(states));
        levelObject.SetInitialStateName("A");
        std::vector<BenchState> records(4);
        const char* names[] = {"A", "B", "C", "D"};
        // Record r lists a single state, from A for r = 0 to D for r = 3, so just the first one
        // matches the initial state.
        for (int r = 0; r < 4; ++r) records[r].SetStatesList(Tessel::LevelObjectStatesList({names[r]}));
        object.AddComponent<BenchComponent>().SetComponentStates(std::move(records));
        object.SetActive(true);
        objects.push_back(&levelObject);
    }
    // Start-up work falls into these two frames, outside the timed loop.
    driver.RunFrames(2);

    Tessel::EventManager& hub = *Tessel::EventManager::Instance();
    // The sender is object 150, from the middle of the list. One event serves all iterations.
    const Tessel::LevelObjectEvent changed(Tessel::LevelObjectEventType::StateChanged,
                                           Engine::Ref<Tessel::LevelObject>(objects[kObjects / 2]));
    for (auto _ : state) hub.DispatchEvent(changed);
    // An item is one whole dispatch, not one handler reached.
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(StateChangedDispatch)->Unit(benchmark::kMicrosecond);

// The limit is in milliseconds: 0.020 is 20 µs per dispatch, or about 67 ns for each of the 300
// objects.
const bool kSummary =
    BenchSummary::AddTime("one StateChanged, 300 objects x (4 records, 3 transitions)", "StateChangedDispatch", 0.020);

}  // namespace
}  // namespace VeloraBench
