// Tests of tween components with the scale punch: start and completion announcements, game time, cutting a punch
// short, and the tween trigger.
#include "framework/levelobject/tween_component.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "framework/levelobject/component_family_test_support.h"
#include "framework/levelobject/scale_punch_tween.h"
#include "framework/levelobject/tween_component_event.h"
#include "framework/levelobject/tween_component_trigger.h"

namespace ComponentFamilyTest {
namespace {

using Tessel::ScalePunchTween;
using Tessel::TweenComponent;
using Tessel::TweenComponentState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A chest that punches its scale while in state "Shaking" is used to check when a tween starts,
// ends and is cut short. Chest builds the object around a tween asset from Punch, and entering
// "Shaking" creates and starts the sequence. The recorder turns the component's events into
// "Start" and "Complete" lines, and ScaleX shows the visible effect. Each test settles the chest
// in "Closed" first, so the tween begins at a known moment.
class TweenComponentTest : public ComponentFamilyFixture {
protected:
    // A chest (states Closed, Shaking) of scale 2 that plays `tween` while Shaking.
    TweenComponent& Chest(Tessel::ScriptableTween* tween) {
        Engine::GameObject& object = NewLevelObject("Chest", {"Chest"}, {"Closed", "Shaking"}, "Closed");
        // With a resting scale of 2 instead of 1, the tests can tell a punch relative to the
        // object's own scale from one that sets or restores a fixed value.
        object.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
        auto& component = object.AddComponent<TweenComponent>();
        auto record = RecordFor<TweenComponentState>({"Shaking"});
        record.SetScriptableTween(tween);
        component.SetComponentStates({record});
        object.SetActive(true);
        return component;
    }

    ScalePunchTween& Punch(float scale, float duration) {
        auto& punch = MakeAsset<ScalePunchTween>();
        punch.SetPunchScale(scale);
        punch.SetDuration(duration);
        return punch;
    }

    static float ScaleX(const TweenComponent& component) {
        return component.GetGameObject().GetTransform().LocalScale().x;
    }

    LevelTest::EventRecorder<Tessel::TweenComponentEvent> tweenEvents{[](const Tessel::TweenComponentEvent& e) {
        return e.EventSubtype() == Tessel::TweenComponentEventType::TweenStart ? "Start" : "Complete";
    }};
};

TEST_F(TweenComponentTest, APunchSwellsAndShrinksBackOnGameTimeThenAnnouncesItsCompletion) {
    TweenComponent& chest = Chest(&Punch(1.5f, 1.0f));
    Settle();
    LevelObjectOf(chest.GetGameObject()).SetState("Shaking");
    // No frame has run since SetState, so the start is announced within that call.
    EXPECT_THAT(tweenEvents.lines, ElementsAre("Start"));
    EXPECT_TRUE(chest.TweenSequence().IsActive());

    driver.RunSeconds(0.5);
    // Half of the one-second duration has passed, so the scale is near its peak of 2 × 1.5 = 3.
    // The tolerance allows for a frame that does not land exactly on the top.
    EXPECT_NEAR(ScaleX(chest), 3.0f, 0.35f) << "about the top of the punch";
    Engine::Time::SetTimeScale(0.0f);
    const float held = ScaleX(chest);
    driver.RunFrames(10);
    EXPECT_EQ(ScaleX(chest), held) << "game time holds the punch";
    // The time scale is global, so it has to go back to 1 before the punch can run on.
    Engine::Time::SetTimeScale(1.0f);
    // 0.5 and 0.8 seconds make 1.3 seconds of game time, past the duration of 1. The ten frames at
    // time scale 0 add nothing.
    driver.RunSeconds(0.8);
    EXPECT_FLOAT_EQ(ScaleX(chest), 2.0f);
    EXPECT_THAT(tweenEvents.lines, ElementsAre("Start", "Complete"));
    EXPECT_FALSE(chest.TweenSequence().IsActive());
}

TEST_F(TweenComponentTest, LeavingTheStateCutsThePunchShortAndPutsTheScaleBack) {
    auto& trigger = MakeAsset<Tessel::TweenComponentTrigger>();
    trigger.SetEventType(Tessel::TweenComponentEventType::TweenComplete);
    auto handler = trigger.GetHandler();
    // The handler listens before the chest exists, so a completion in any of the rounds would be
    // counted.
    handler->Start();
    ScalePunchTween& punch = Punch(1.5f, 1.0f);
    punch.SetLoops(-1);
    TweenComponent& chest = Chest(&punch);
    Settle();
    Tessel::LevelObject& levelObject = LevelObjectOf(chest.GetGameObject());
    // Each round stops the punch after 0.3 seconds, while the scale is still above 2. If a cut
    // left some of the swelling behind, the next round would start from it and the error would
    // grow.
    for (int round = 0; round < 3; ++round) {
        levelObject.SetState("Shaking");
        driver.RunSeconds(0.3);
        EXPECT_GT(ScaleX(chest), 2.0f);
        levelObject.SetState("Closed");
        EXPECT_FLOAT_EQ(ScaleX(chest), 2.0f) << "round " << round << ": no drift from punches cut short";
        EXPECT_FALSE(chest.TweenSequence().IsActive());
    }
    EXPECT_EQ(handler->CurrentCount(), 0) << "a killed punch never completes";
}

TEST_F(TweenComponentTest, AnAssetThatMakesNoSequenceAnnouncesNothing) {
    // Two ways to get no sequence: no asset at all, and a punch whose duration is zero. Both
    // chests report to the same recorder, so one empty list covers them.
    TweenComponent& none = Chest(nullptr);
    TweenComponent& flat = Chest(&Punch(1.5f, 0.0f));
    Settle();
    LevelObjectOf(none.GetGameObject()).SetState("Shaking");
    LevelObjectOf(flat.GetGameObject()).SetState("Shaking");
    driver.RunFrames(2);
    EXPECT_THAT(tweenEvents.lines, IsEmpty());
}

}  // namespace
}  // namespace ComponentFamilyTest
