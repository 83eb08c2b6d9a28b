// Tests of the state trigger: entries into listed states, exits from them (also by removal), owner-bound use.
#include "framework/levelobject/level_object_state_trigger.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/find.h"
#include "framework/levelobject/level_object_state_trigger_handler.h"
#include "framework/levelobject/level_object_test_support.h"
#include "framework/levelobject/level_object_trigger.h"

namespace LevelObjectTest {
namespace {

using Tessel::LevelObjectEventType;
using Tessel::LevelObjectState;
using Tessel::TriggerWithLevelObjectType;

// Builds state triggers that watch objects tagged "Tree", and trees with three states of which the
// first can remove the object.
class StateTriggerTest : public LevelObjectFixture {
protected:
    Tessel::LevelObjectStateTrigger& StateTrigger(std::vector<std::string> states, bool onExit, int neededCount = 1) {
        auto& trigger = MakeTrigger<Tessel::LevelObjectStateTrigger>();
        trigger.SetEventType(LevelObjectEventType::AnimationEnd);  // not looked at by the own handler
        trigger.SetNeededCount(neededCount);
        // Selecting by tag lets GetHandler() work without an owner; a test that wants an
        // owner-bound handler overrides the target type afterwards.
        trigger.SetTargetType(TriggerWithLevelObjectType::LevelObjectWithTags);
        trigger.SetTargetTags({"Tree"});
        trigger.SetTargetLevelObjectState(Tessel::LevelObjectStatesList(std::move(states)));
        trigger.SetOnExitFromThatStates(onExit);
        return trigger;
    }

    // Standing, Falling, Stump; an AnimationEnd of the object itself removes it while Standing.
    std::vector<LevelObjectState> TreeStates() {
        std::vector<LevelObjectState> states;
        for (const char* name : {"Standing", "Falling", "Stump"}) states.emplace_back(name);
        auto& removal = MakeTrigger<Tessel::LevelObjectTrigger>();
        removal.SetEventType(LevelObjectEventType::AnimationEnd);
        removal.SetTargetType(TriggerWithLevelObjectType::TriggerOwner);
        // Index 0 is Standing, so the order of the names above matters. The empty target name
        // means that the object is removed instead of entering another state.
        states[0].StateTransitions().emplace_back(
            &removal, std::vector<Tessel::StateTransitionDescription>{Tessel::StateTransitionDescription("")});
        return states;
    }
};

TEST_F(StateTriggerTest, AnExitTriggerCompletesWhenATaggedObjectLeavesTheListedStateOrIsRemoved) {
    for (const bool byRemoval : {false, true}) {
        SCOPED_TRACE(byRemoval ? "removed" : "state change");
        std::unique_ptr<Tessel::ITriggerHandler> handler = StateTrigger({"Standing"}, true).GetHandler();
        // The handler starts before the objects exist, so it witnesses their entry into Standing,
        // which an exit trigger needs in order to notice the exit later.
        handler->Start();
        Tessel::LevelObject& tree = MakeLevelObject("Oak", {"Tree"}, TreeStates(), "Standing");
        Tessel::LevelObject& rock = MakeLevelObject("Rock", {"Rock"}, TreeStates(), "Standing");
        driver.RunFrames(1);
        EXPECT_FALSE(handler->IsComplete()) << "entering the listed state only puts the object on the watch list";
        rock.SetState("Stump");
        EXPECT_FALSE(handler->IsComplete()) << "an object without the tag does not count";
        if (byRemoval) {
            // Completes the removal transition of Standing. The tree is only marked for
            // destruction here, and the next frame carries it out.
            Dispatch(LevelObjectEventType::AnimationEnd, tree);
            EXPECT_FALSE(handler->IsComplete()) << "removal is deferred to the end of the frame";
            driver.RunFrames(1);
        } else {
            tree.SetState("Falling");
        }
        EXPECT_TRUE(handler->IsComplete());
        // Leaving and being removed each count once, even though a removal involves more than one
        // event.
        EXPECT_EQ(handler->CurrentCount(), 1);
        // Clears the leftovers so that the second pass starts with an empty scene. The search
        // returns its own list, which makes destroying objects inside the loop possible.
        for (Tessel::LevelObject* left : Engine::FindObjectsOfType<Tessel::LevelObject>()) {
            Engine::DestroyImmediate(left->GetGameObject());
        }
    }
}

TEST_F(StateTriggerTest, APlainStateTriggerCountsEveryEntryIntoAListedState) {
    // A needed count of 5 stays out of reach, so the handler keeps counting through all three
    // matches.
    std::unique_ptr<Tessel::ITriggerHandler> handler = StateTrigger({"Falling", "Stump"}, false, 5).GetHandler();
    handler->Start();
    Tessel::LevelObject& tree = MakeLevelObject("Oak", {"Tree"}, TreeStates(), "Standing");
    driver.RunFrames(1);
    // The first entry is into Standing, which is not listed.
    EXPECT_EQ(handler->CurrentCount(), 0);
    tree.SetState("Falling");
    tree.SetState("Stump");
    tree.SetState("Stump");  // no change, no announcement
    EXPECT_EQ(handler->CurrentCount(), 2);
    tree.SetEnabled(false);
    EXPECT_EQ(handler->CurrentCount(), 3) << "Disabled of an object in a listed state counts";
}

TEST_F(StateTriggerTest, AnOwnerBoundHandlerCountsItsOwnSubtypeWhileTheOwnerIsInAListedState) {
    Tessel::LevelObjectStateTrigger& trigger = StateTrigger({"Standing"}, true, 5);
    trigger.SetTargetType(TriggerWithLevelObjectType::TriggerOwner);
    trigger.SetEventType(LevelObjectEventType::Enabled);
    Tessel::LevelObject& tree = MakeLevelObject("Oak", {"Tree"}, TreeStates(), "Standing");
    Tessel::LevelObject& other = MakeLevelObject("Ash", {"Tree"}, TreeStates(), "Standing");
    // Finishes the first enable before the handler exists; otherwise the Enabled event of the tree
    // itself would be counted too.
    driver.RunFrames(1);
    std::unique_ptr<Tessel::ITriggerHandler> handler = trigger.GetHandler(tree);
    // With an owner the trigger hands out a different handler type, which looks at the event
    // subtype set above.
    EXPECT_EQ(dynamic_cast<Tessel::LevelObjectStateTriggerHandler*>(handler.get()), nullptr);
    handler->Start();
    // Counted: the owner is in Standing. The next event belongs to another object despite its
    // equal tag, the change to Falling is no Enabled event, and the last one arrives while the
    // owner is in Falling, so the total is 1.
    Dispatch(LevelObjectEventType::Enabled, tree);
    Dispatch(LevelObjectEventType::Enabled, other);
    tree.SetState("Falling");
    Dispatch(LevelObjectEventType::Enabled, tree);
    EXPECT_EQ(handler->CurrentCount(), 1) << "the exit option does not apply to it";
    // An owner-bound trigger cannot give a handler without being told the owner.
    EXPECT_THROW((void)trigger.GetHandler(), Tessel::NotImplementedError);
}

}  // namespace
}  // namespace LevelObjectTest
