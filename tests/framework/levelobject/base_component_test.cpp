// Tests of the component framework: record selection, the activation/deactivation order and completion at the
// end of the frame, and disabling.
#include "framework/levelobject/base_component.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/level_object_test_support.h"

namespace LevelObjectTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a small component through the states of a level object and compares the log of its
// overridden hooks with the expected steps. The fixture builds the object with three overlapping
// records, activates it and runs one frame, so a test starts with the first activation logged and
// its completion still pending. SetState causes activation and deactivation at once, while
// completion needs a frame to end. Tests that look at later steps therefore run a frame and clear
// the log first.
enum class ProbeStateType : std::int32_t { Base = 0 };

struct ProbeState : Tessel::BaseComponentState<ProbeStateType> {
    // Tells the records apart in the log; two of them cover the same state, so a state name would
    // not do.
    std::string _label;
};

// Records every step as "<step> <label of CurrentState>".
class Probe : public Tessel::BaseComponent<ProbeState, ProbeStateType> {
public:
    std::vector<std::string> calls;

protected:
    void ActivateCurrentState() override { calls.push_back("activate " + Label()); }
    void OnActivationComplete() override {
        // The suffix shows that completion arrived while the component was no longer active.
        calls.push_back(std::string("complete ") + Label() + (Active() ? "" : " (inactive)"));
    }
    void DeactivateCurrentState() override { calls.push_back("deactivate " + Label()); }

private:
    // Completion can come after a deactivation has cleared the current record, so the null case is
    // logged as "-".
    [[nodiscard]] std::string Label() const { return CurrentState() != nullptr ? CurrentState()->_label : "-"; }
};

ProbeState Record(std::string label, std::vector<std::string> states) {
    ProbeState record;
    record._label = std::move(label);
    record.SetStatesList(Tessel::LevelObjectStatesList(std::move(states)));
    return record;
}

class BaseComponentTest : public LevelObjectFixture {
protected:
    // A level object in state "A" of A, B, C, D with a probe whose records cover [A] (first) and [A, B] (second),
    // and [C] (third).
    BaseComponentTest() {
        Engine::GameObject& object = Engine::GameObject::Create("House");
        // The object stays inactive until its states and records are set, so enabling it finds the
        // whole setup.
        object.SetActive(false);
        std::vector<Tessel::LevelObjectState> states;
        for (const char* name : {"A", "B", "C", "D"}) states.emplace_back(name);
        levelObject = &object.AddComponent<Tessel::LevelObject>();
        levelObject->SetStates(std::move(states));
        levelObject->SetInitialStateName("A");
        probe = &object.AddComponent<Probe>();
        // Order matters because the first match wins: A picks "first" although "second" names it
        // too, B picks "second", C "third", and D has no record.
        probe->SetComponentStates({Record("first", {"A"}), Record("second", {"A", "B"}), Record("third", {"C"})});
        object.SetActive(true);
        driver.RunFrames(1);
    }

    Tessel::LevelObject* levelObject = nullptr;
    Probe* probe = nullptr;
};

TEST_F(BaseComponentTest, TheFirstRecordNamingTheStateAppliesAndCompletesAtTheEndOfTheFrame) {
    EXPECT_THAT(probe->calls, ElementsAre("activate first")) << "the first enable's StateChanged ends the frame";
    driver.RunFrames(1);
    EXPECT_THAT(probe->calls, ElementsAre("activate first", "complete first"));
    EXPECT_TRUE(probe->Active());
    // The lookup answers for a state the object is not in, and leaves the current record alone.
    EXPECT_EQ(probe->GetInnerStateForLevelObjectState("B")->_label, "second");
    EXPECT_EQ(probe->GetInnerStateForLevelObjectState("D"), nullptr);
    EXPECT_EQ(probe->GetLevelObject(), levelObject);
}

TEST_F(BaseComponentTest, SwitchingRecordsDeactivatesTheOldOneBeforeActivatingTheNew) {
    driver.RunFrames(1);
    probe->calls.clear();
    levelObject->SetState("B");
    // No frame has run since SetState, so both steps came from within that call.
    EXPECT_THAT(probe->calls, ElementsAre("deactivate first", "activate second"));
    driver.RunFrames(1);
    EXPECT_THAT(probe->calls, ElementsAre("deactivate first", "activate second", "complete second"));
}

TEST_F(BaseComponentTest, AStateCoveredByTheCurrentRecordChangesNothing) {
    levelObject->SetState("B");
    driver.RunFrames(1);
    probe->calls.clear();
    levelObject->SetState("A");  // [A, B] is not the first record for A
    EXPECT_THAT(probe->calls, ElementsAre("deactivate second", "activate first"));
    probe->calls.clear();
    Tessel::LevelObject& other = MakeLevelObject("Other", {}, {}, "");
    // Three inputs that must log nothing: a state change of another object, another event type
    // from the own object, and A set again, which leads back to "first".
    Dispatch(Tessel::LevelObjectEventType::StateChanged, other);
    Dispatch(Tessel::LevelObjectEventType::Enabled, *levelObject);
    levelObject->SetState("A");
    EXPECT_THAT(probe->calls, IsEmpty()) << "other objects, other subtypes and the same record are ignored";
}

TEST_F(BaseComponentTest, AnUncoveredStateDeactivatesAndACoveredOneActivatesAgain) {
    driver.RunFrames(1);
    probe->calls.clear();
    levelObject->SetState("D");
    EXPECT_THAT(probe->calls, ElementsAre("deactivate first"));
    EXPECT_FALSE(probe->Active());
    EXPECT_EQ(probe->CurrentState(), nullptr);
    // "third" is activated and dropped before the frame ends, so its one pending completion finds
    // no current record and logs "-".
    levelObject->SetState("C");
    levelObject->SetState("D");
    driver.RunFrames(1);
    EXPECT_THAT(probe->calls,
                ElementsAre("deactivate first", "activate third", "deactivate third", "complete - (inactive)"))
        << "the completion call comes even after a deactivation in the same frame";
}

TEST_F(BaseComponentTest, DisablingAnActiveComponentDeactivatesItUntilTheNextStateChange) {
    driver.RunFrames(1);
    probe->calls.clear();
    probe->SetEnabled(false);
    EXPECT_THAT(probe->calls, ElementsAre("deactivate first"));
    EXPECT_FALSE(probe->Active());
    // Enabling alone brings back no record; the component waits for a StateChanged, which the
    // switch to C supplies.
    probe->SetEnabled(true);
    driver.RunFrames(1);
    EXPECT_FALSE(probe->Active()) << "nothing announces the unchanged state again";
    levelObject->SetState("C");
    EXPECT_TRUE(probe->Active());
}

TEST_F(BaseComponentTest, AComponentWithoutALevelObjectStaysInactive) {
    Engine::GameObject& object = Engine::GameObject::Create("Loose");
    Probe& loose = object.AddComponent<Probe>();
    // The record covers A, which the other object enters below, so the missing level object is
    // what keeps this probe inactive.
    loose.SetComponentStates({Record("first", {"A"})});
    levelObject->SetState("B");
    levelObject->SetState("A");
    EXPECT_FALSE(loose.Active());
    EXPECT_THAT(loose.calls, IsEmpty());
}

}  // namespace
}  // namespace LevelObjectTest
