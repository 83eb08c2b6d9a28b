// Tests of level objects: the enable sequence, refresh, transitions (outcomes, offset, replacement, removal),
// guards against bad authored data, the animation-end watcher and the prediction of the state after a task.
#include "framework/levelobject/level_object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "framework/economy/task.h"
#include "framework/economy/task_trigger.h"
#include "framework/levelobject/level_object_test_support.h"
#include "framework/levelobject/level_object_trigger.h"

namespace LevelObjectTest {
namespace {

using Tessel::LevelObjectEventType;
using Tessel::LevelObjectState;
using Tessel::StateTransitionDescription;
using Tessel::TriggeredStateTransition;
using Tessel::TriggerWithLevelObjectType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Short builders for states, transitions and owner-bound triggers, plus access to the handlers
// that a level object holds for its transitions. Tests drive objects with Dispatch and Frame and
// then compare the journal, which records events in the order they were sent.
class LevelObjectTestBase : public LevelObjectFixture {
protected:
    // A trigger on the owner's own events of one subtype.
    Tessel::LevelObjectTrigger& OwnEvent(LevelObjectEventType type, int neededCount = 1) {
        auto& trigger = MakeTrigger<Tessel::LevelObjectTrigger>();
        trigger.SetEventType(type);
        trigger.SetNeededCount(neededCount);
        trigger.SetTargetType(TriggerWithLevelObjectType::TriggerOwner);
        return trigger;
    }

    // Without an animator state name the state plays nothing, and without transitions it can be
    // left only by an explicit SetState.
    static LevelObjectState State(std::string name, std::vector<TriggeredStateTransition> transitions = {},
                                  std::string animatorStateName = {}) {
        LevelObjectState state(std::move(name), std::move(animatorStateName));
        state.StateTransitions() = std::move(transitions);
        return state;
    }

    // With several outcomes, one is drawn at random when the transition fires; an empty list makes
    // a transition that never fires.
    static TriggeredStateTransition To(Tessel::BaseTrigger& trigger, std::vector<StateTransitionDescription> outcomes) {
        return TriggeredStateTransition(&trigger, std::move(outcomes));
    }

    // Looks the handler up in the object's own states, by the order in which they were passed to
    // MakeLevelObject. The indexes are not checked, and the returned pointer stays owned by the
    // object's side.
    static Tessel::ITriggerHandler* HandlerOf(const Tessel::LevelObject& object, std::size_t state,
                                              std::size_t transition = 0) {
        return object.States()[state].StateTransitions()[transition].TriggerHandler();
    }

    // Runs the frame in which pending enable sequences finish.
    void Frame() { driver.RunFrames(1); }
};

TEST_F(LevelObjectTestBase, TheFirstEnableAnnouncesStateChangedThenEnabledAtTheEndOfTheFrame) {
    Tessel::LevelObject& object = MakeLevelObject("Rock", {}, {State("Idle"), State("Broken")}, "Idle");
    EXPECT_THAT(journal->levelObjectEvents, IsEmpty()) << "nothing before the end of the frame";
    EXPECT_EQ(object.CurrentState(), nullptr);
    Frame();
    // Listeners learn the state before they hear that the object is enabled, so the order is part
    // of the contract.
    EXPECT_THAT(journal->levelObjectEvents, ElementsAre("Rock:StateChanged", "Rock:Enabled"));
    ASSERT_NE(object.CurrentState(), nullptr);
    EXPECT_EQ(object.CurrentState()->Name(), "Idle");
    Frame();
    EXPECT_EQ(journal->levelObjectEvents.size(), 2u) << "once each";
}

TEST_F(LevelObjectTestBase, AMissingInitialStateIsLoggedAndOnlyEnabledIsAnnounced) {
    Engine::LogCapture log;
    Tessel::LevelObject& object = MakeLevelObject("Rock", {}, {State("Idle")}, "Nowhere");
    Frame();
    // For a missing initial state the message names the object; for a bad transition outcome,
    // tested further below, it names the state.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Missing State: Rock"));
    EXPECT_THAT(journal->levelObjectEvents, ElementsAre("Rock:Enabled"));
    EXPECT_EQ(object.CurrentState(), nullptr);
}

TEST_F(LevelObjectTestBase, AnUnknownStateNameKeepsThePreviousStateInForce) {
    Tessel::LevelObject& object = MakeLevelObject("Rock", {}, {State("Idle")}, "Idle");
    Frame();
    journal->levelObjectEvents.clear();
    // The written name and the state record now disagree: the name is "Nowhere", while
    // CurrentState() still points to the Idle record.
    object.SetCurrentStateName("Nowhere");
    ASSERT_NE(object.CurrentState(), nullptr);
    EXPECT_EQ(object.CurrentState()->Name(), "Idle");
    EXPECT_THAT(journal->levelObjectEvents, ElementsAre("Rock:StateChanged"))
        << "the record's name differs from the state name, which counts as a change";
}

TEST_F(LevelObjectTestBase, WritingTheSameStateAgainRestartsItsHandlersWithoutAnnouncingAChange) {
    Tessel::LevelObject& object =
        MakeLevelObject("Rock", {},
                        {State("Idle",
                               [&] {
                                   std::vector<TriggeredStateTransition> t;
                                   // Three events are needed, so the two sent below leave the
                                   // handler at 2 without firing. A count of 0 after SetState can
                                   // then come only from a restart.
                                   t.push_back(To(OwnEvent(LevelObjectEventType::AnimationEnd, 3),
                                                  {StateTransitionDescription("Done")}));
                                   return t;
                               }()),
                         State("Done")},
                        "Idle");
    Frame();
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    EXPECT_EQ(HandlerOf(object, 0)->CurrentCount(), 2);
    journal->levelObjectEvents.clear();
    object.SetState("Idle");
    EXPECT_THAT(journal->levelObjectEvents, IsEmpty());
    EXPECT_EQ(HandlerOf(object, 0)->CurrentCount(), 0);
}

// Adds a two-state object whose outcomes out of Idle are chosen by the test, so removal,
// replacement and bad data can all be tried with the same AnimationEnd event.
class TransitionTest : public LevelObjectTestBase {
protected:
    // Idle --AnimationEnd--> Broken --Disabled... (never) ; Broken --StateChanged x2--> Idle.
    Tessel::LevelObject& TwoStateObject(std::vector<StateTransitionDescription> outcomes) {
        std::vector<TriggeredStateTransition> idle;
        idle.push_back(To(OwnEvent(LevelObjectEventType::AnimationEnd), std::move(outcomes)));
        std::vector<TriggeredStateTransition> broken;
        // The way back waits for the owner's Enabled event. Entering Broken sends only
        // StateChanged, so the object stays there until it is enabled again.
        broken.push_back(To(OwnEvent(LevelObjectEventType::Enabled), {StateTransitionDescription("Idle")}));
        return MakeLevelObject("Rock", {}, {State("Idle", std::move(idle)), State("Broken", std::move(broken))},
                               "Idle");
    }
};

TEST_F(TransitionTest, ACompletedTransitionOfTheCurrentStateIsPerformed) {
    Tessel::LevelObject& object = TwoStateObject({StateTransitionDescription("Broken")});
    Frame();
    journal->levelObjectEvents.clear();
    // The needed count is 1, so the transition is performed inside this call, without waiting for
    // a frame.
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    EXPECT_EQ(object.CurrentStateName(), "Broken");
    EXPECT_EQ(object.CurrentState()->Name(), "Broken");
    // AnimationEnd is recorded first because the state change is a consequence of handling it.
    EXPECT_THAT(journal->levelObjectEvents, ElementsAre("Rock:AnimationEnd", "Rock:StateChanged"));
}

TEST_F(TransitionTest, AStaleTransitionOfAStateLeftEarlierDoesNothingAndReEnteringRestartsIt) {
    std::vector<TriggeredStateTransition> idle;
    // With a count of 2, one event can arrive in Idle and the second after the object has left it,
    // which is how the stale completion comes about.
    idle.push_back(To(OwnEvent(LevelObjectEventType::AnimationEnd, 2), {StateTransitionDescription("Gone")}));
    Tessel::LevelObject& object =
        MakeLevelObject("Rock", {}, {State("Idle", std::move(idle)), State("Other"), State("Gone")}, "Idle");
    Frame();
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    object.SetState("Other");
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    EXPECT_TRUE(HandlerOf(object, 0)->IsComplete()) << "a left state's handler keeps counting";
    EXPECT_EQ(object.CurrentStateName(), "Other") << "but its completion is ignored";

    object.SetState("Idle");
    // The old count of 2 is gone, so it takes two more events in Idle before the object moves to
    // Gone.
    EXPECT_EQ(HandlerOf(object, 0)->CurrentCount(), 0);
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    EXPECT_EQ(object.CurrentStateName(), "Idle");
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    EXPECT_EQ(object.CurrentStateName(), "Gone");
}

TEST_F(TransitionTest, OutcomesArePickedWithEqualChanceAndATransitionWithoutOutcomesNeverFires) {
    // The fixed seed makes the draws the same in every run.
    Engine::Random::InitState(7);
    std::map<std::string, int> picked;
    TriggeredStateTransition transition(&OwnEvent(LevelObjectEventType::AnimationEnd),
                                        {StateTransitionDescription("A"), StateTransitionDescription("B")});
    // Of 400 even draws about 200 fall on each name, with a standard deviation of 10. The limit of
    // 150 lies five deviations below that, so it catches a skewed choice without being sensitive
    // to the seed.
    for (int i = 0; i < 400; ++i) ++picked[transition.TransitionDescription()->TargetStateName()];
    EXPECT_GT(picked["A"], 150);
    EXPECT_GT(picked["B"], 150);

    std::vector<TriggeredStateTransition> idle;
    idle.push_back(To(OwnEvent(LevelObjectEventType::AnimationEnd), {}));
    Tessel::LevelObject& object = MakeLevelObject("Rock", {}, {State("Idle", std::move(idle))}, "Idle");
    Frame();
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    // One matching event was sent, and a started handler would stand at 1.
    EXPECT_EQ(HandlerOf(object, 0)->CurrentCount(), 0) << "its handler is never started";
    EXPECT_EQ(object.CurrentStateName(), "Idle");
}

TEST_F(TransitionTest, AnEmptyTargetStateRemovesTheObjectWithoutMovingIt) {
    // The offset of 5 must be ignored on removal: x stays at 2 instead of becoming 7.
    Tessel::LevelObject& object = TwoStateObject({StateTransitionDescription("", Engine::Vec3{5.0f, 0.0f, 0.0f})});
    object.GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    Frame();
    journal->levelObjectEvents.clear();
    // A Ref turns false once its object is destroyed, whereas the plain reference must not be used
    // after the coming frame.
    Engine::Ref<Tessel::LevelObject> ref(&object);
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    // The name and the state are cleared at once; the object itself lives on until the end of the
    // frame.
    EXPECT_EQ(object.CurrentStateName(), "");
    EXPECT_EQ(object.CurrentState(), nullptr);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 2.0f);
    Frame();
    EXPECT_FALSE(ref) << "the object is destroyed";
    // No StateChanged is sent for the empty state, so listeners learn of the removal through
    // Disabled.
    EXPECT_THAT(journal->levelObjectEvents, ElementsAre("Rock:AnimationEnd", "Rock:Disabled"));
}

TEST_F(TransitionTest, AReplacementIsPlacedAtTheMovedPositionAndEntersTheTargetStateByItsOwnEnable) {
    // The template sits in the template scene, where it neither announces events nor turns up in
    // the object search; the single result expected below is the copy.
    Engine::GameObject& templateRoot = Engine::GameObject::Create("Ruin", runtime.TemplateScene());
    auto& templateLevelObject = templateRoot.AddComponent<Tessel::LevelObject>();
    templateLevelObject.SetStates({State("Fresh"), State("Old")});
    // Differs from the outcome's target on purpose, so that ending in "Old" proves the transition
    // overrode the copy's initial state.
    templateLevelObject.SetInitialStateName("Fresh");

    Tessel::LevelObject& object =
        TwoStateObject({StateTransitionDescription("Old", Engine::Vec3{1.0f, 0.0f, 0.0f}, &templateRoot)});
    // The copy belongs at the old position plus the offset: x is 2 + 1 = 3, and y stays at 3.
    object.GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    Frame();
    journal->levelObjectEvents.clear();
    Engine::Ref<Tessel::LevelObject> old(&object);
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    // This frame both destroys the replaced object and finishes the enable sequence of the copy.
    Frame();
    EXPECT_FALSE(old);
    std::vector<Tessel::LevelObject*> all = Engine::FindObjectsOfType<Tessel::LevelObject>();
    ASSERT_EQ(all.size(), 1u);
    Tessel::LevelObject& copy = *all.front();
    EXPECT_EQ(copy.CurrentStateName(), "Old");
    ASSERT_NE(copy.CurrentState(), nullptr);
    EXPECT_FLOAT_EQ(copy.GetTransform().Position().x, 3.0f);
    EXPECT_FLOAT_EQ(copy.GetTransform().Position().y, 3.0f);
    // The copy reports StateChanged as part of its first enable, after the old object is gone, and
    // not from within the transition.
    EXPECT_THAT(journal->levelObjectEvents,
                ElementsAre("Rock:AnimationEnd", "Rock:Disabled", "Ruin(Clone):StateChanged", "Ruin(Clone):Enabled"));
}

TEST_F(TransitionTest, BadOutcomesAreLoggedAndSkippedLeavingTheObjectAsItWas) {
    Engine::GameObject& plain = Engine::GameObject::Create("Plain", runtime.TemplateScene());
    Engine::GameObject& stateless = Engine::GameObject::Create("Stateless", runtime.TemplateScene());
    stateless.AddComponent<Tessel::LevelObject>().SetStates({State("Fresh")});
    struct Case {
        const char* name;
        StateTransitionDescription outcome;
        const char* logged;
    };
    // Each outcome carries an offset of 1, so an object that was moved before the target was
    // checked would show x = 1 instead of 0.
    const Case cases[] = {
        {"unknown state", StateTransitionDescription("Nowhere", Engine::Vec3{1, 0, 0}), "Missing State: Nowhere"},
        {"template without LevelObject", StateTransitionDescription("Fresh", Engine::Vec3{1, 0, 0}, &plain),
         "has no LevelObject"},
        {"template without that state", StateTransitionDescription("Old", Engine::Vec3{1, 0, 0}, &stateless),
         "Missing State: Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an error of an earlier case from satisfying this one.
        Engine::LogCapture log;
        Tessel::LevelObject& object = TwoStateObject({c.outcome});
        Frame();
        Dispatch(LevelObjectEventType::AnimationEnd, object);
        Frame();
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.logged));
        EXPECT_EQ(object.CurrentStateName(), "Idle");
        EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 0.0f);
        // Removes the object before the next case creates another one of the same name.
        Engine::DestroyImmediate(object.GetGameObject());
    }
}

TEST_F(TransitionTest, DisablingAnnouncesDisabledAndEnablingAgainAnnouncesNoStateChange) {
    Tessel::LevelObject& object = TwoStateObject({StateTransitionDescription("Broken")});
    Frame();
    journal->levelObjectEvents.clear();
    object.SetEnabled(false);
    // The event is still sent and recorded, although the disabled object does not act on it.
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    EXPECT_EQ(object.CurrentStateName(), "Idle") << "a disabled object performs no transition";
    object.SetEnabled(true);
    Frame();
    // The state is the same as before the disabling, so the second enable has no change to report,
    // unlike the first one.
    EXPECT_THAT(journal->levelObjectEvents, ElementsAre("Rock:Disabled", "Rock:AnimationEnd", "Rock:Enabled"));
}

TEST_F(TransitionTest, ADestroyedObjectsTransitionsStopListening) {
    Tessel::LevelObject& object = TwoStateObject({StateTransitionDescription("Broken")});
    Frame();
    // Taken before the destruction, because the object's states cannot be reached afterwards.
    const Tessel::ITriggerHandler* handler = HandlerOf(object, 0);
    // The dispatched event needs a living target, so a second object stands in once the first is
    // gone.
    Tessel::LevelObject& other = MakeLevelObject("Other");
    Engine::DestroyImmediate(object.GetGameObject());
    // Discards whatever the handler reported up to its end; what matters is that nothing follows.
    journal->handlerEvents.clear();
    Dispatch(LevelObjectEventType::AnimationEnd, other);
    EXPECT_THAT(journal->Of(handler), IsEmpty());
}

TEST_F(TransitionTest, ACycleOfTransitionsThatFireAtOnceIsCutAndTheGameGoesOn) {
    // Entering either state restarts its handler, and that very StateChanged completes it again.
    std::vector<TriggeredStateTransition> ping;
    ping.push_back(To(OwnEvent(LevelObjectEventType::StateChanged), {StateTransitionDescription("Pong")}));
    std::vector<TriggeredStateTransition> pong;
    pong.push_back(To(OwnEvent(LevelObjectEventType::StateChanged), {StateTransitionDescription("Ping")}));
    Engine::LogCapture log;
    // Ping leads to Pong and Pong back to Ping, each inside the event of the other, so without a
    // limit the calls would nest until the stack runs out.
    Tessel::LevelObject& object =
        MakeLevelObject("Loop", {}, {State("Ping", std::move(ping)), State("Pong", std::move(pong))}, "Ping");
    Frame();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "nested deeper than"));
    // The cut leaves the object in one of its two states, not between them.
    EXPECT_NE(object.CurrentState(), nullptr);
    Frame();
    // Two frames were run and both were counted, so the error did not stop the loop.
    EXPECT_EQ(Engine::Time::FrameCount(), 2);
}

// Animation: a controller with a looping state and a 2-second one-shot state.
class AnimationTest : public LevelObjectTestBase {
protected:
    // Each clip gets an animator state in a single layer. States refer to clips by pointer, so the
    // clips are members of the fixture and stay alive as long as the controller uses them.
    AnimationTest() {
        loopClip._length = 1.0f;
        loopClip._loop = true;
        onceClip._length = 2.0f;
        Engine::AnimatorLayer layer;
        layer._name = "Base";
        for (auto [name, clip] : {std::pair{"Loop", &loopClip}, std::pair{"Once", &onceClip}}) {
            Engine::AnimatorState state;
            state._name = name;
            state._clip = clip;
            layer._states.push_back(std::move(state));
        }
        controller._layers.push_back(std::move(layer));
    }

    Tessel::LevelObject& Animated(const std::string& initialState) {
        Engine::GameObject& object = Engine::GameObject::Create("Deer");
        // Kept inactive while the parts are put together, so that the enable sequence finds the
        // controller, the states and the initial state name already set.
        object.SetActive(false);
        object.AddComponent<Engine::Animator>().SetController(&controller);
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        // The level object's state names differ from the animator's, so the tests can tell which
        // of the two a call returns.
        levelObject.SetStates({State("Grazing", {}, "Loop"), State("Jumping", {}, "Once")});
        levelObject.SetInitialStateName(initialState);
        object.SetActive(true);
        return levelObject;
    }

    // Runs frames until the deer announces AnimationEnd and returns the seconds since the call, or
    // -1 if the limit given to RunUntil is reached first. It searches the whole journal, so an old
    // entry would end the wait at once; clear the journal before a second measurement.
    double AnimationEndTime() {
        double at = -1.0;
        const double start = Engine::Time::CurrentTime();
        driver.RunUntil(
            [&] {
                for (const std::string& entry : journal->levelObjectEvents) {
                    if (entry == "Deer:AnimationEnd") {
                        // The time is read when the condition is polled, so the result is only as
                        // fine as the frame step.
                        at = Engine::Time::CurrentTime() - start;
                        return true;
                    }
                }
                return false;
            },
            100);
        return at;
    }

    // The controller's states point into these members. The controller is declared last and is
    // therefore destroyed before the clips.
    Engine::AnimationClip loopClip;
    Engine::AnimationClip onceClip;
    Engine::AnimatorController controller;
};

TEST_F(AnimationTest, ALoopingStateNeverEndsAndAOneShotEndsAfterItsLength) {
    Tessel::LevelObject& grazing = Animated("Grazing");
    EXPECT_LT(AnimationEndTime(), 0.0) << "no AnimationEnd for a looping state within 10 s";
    EXPECT_EQ(grazing.GetAnimator()->GetCurrentStateInfo(0).name, "Loop");

    // Both objects are called "Deer" and the journal tells them apart by name alone, so the first
    // one and its entries have to go before the next measurement.
    Engine::DestroyImmediate(grazing.GetGameObject());
    journal->levelObjectEvents.clear();
    Tessel::LevelObject& jumping = Animated("Jumping");
    // The animator state is chosen in the enable sequence, which has not finished yet.
    EXPECT_EQ(jumping.AnimatorStateName(), "");
    const double end = AnimationEndTime();
    EXPECT_EQ(jumping.AnimatorStateName(), "Once");
    // The measurement begins before the first frame but the clip begins at its end, which accounts
    // for the 0.1 above the clip's length. The tolerance absorbs the frame step.
    EXPECT_NEAR(end, 2.1, 0.15) << "two seconds after the end of the first frame";
}

TEST_F(AnimationTest, AMissingFirstAnimatorIsLoggedAndNothingIsPlayed) {
    Engine::LogCapture log;
    Tessel::LevelObject& object = MakeLevelObject("Deer", {}, {State("Jumping", {}, "Once")}, "Jumping");
    Engine::GameObject& holder = Engine::GameObject::Create("Holder");
    // The animator lives on an object of its own, so that it can be destroyed while the level
    // object and its list entry remain.
    Engine::Animator& animator = holder.AddComponent<Engine::Animator>();
    animator.SetController(&controller);
    object.SetAnimators({Engine::Ref<Engine::Animator>(&animator)});
    // Happens before the first frame, so the enable sequence already meets a dead reference.
    Engine::DestroyImmediate(holder);
    Frame();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Animator is null"));
    // The missing animator does not interrupt the enable sequence; both announcements still come
    // in their usual order.
    EXPECT_THAT(journal->levelObjectEvents, ElementsAre("Deer:StateChanged", "Deer:Enabled"));
}

TEST_F(LevelObjectTestBase, TheStateAfterATaskFollowsTheOnlyTransitionOrTheOneWatchingTheTask) {
    Tessel::Task& chop = MakeTrigger<Tessel::Task>();
    Tessel::Task& dig = MakeTrigger<Tessel::Task>();
    auto& onChop = MakeTrigger<Tessel::TaskTrigger>();
    onChop.SetPossibleTasks({&chop});
    auto& onDig = MakeTrigger<Tessel::TaskTrigger>();
    onDig.SetPossibleTasks({&dig});

    std::vector<TriggeredStateTransition> single;
    // This trigger has nothing to do with tasks, which shows that a lone transition is taken as
    // the answer without looking at what it waits for.
    single.push_back(To(OwnEvent(LevelObjectEventType::AnimationEnd), {StateTransitionDescription("Stump")}));
    std::vector<TriggeredStateTransition> several;
    // Comes first and watches no task, so a prediction that simply took the first transition would
    // wrongly answer "Burnt".
    several.push_back(To(OwnEvent(LevelObjectEventType::AnimationEnd), {StateTransitionDescription("Burnt")}));
    several.push_back(To(onChop, {StateTransitionDescription("Logs")}));
    several.push_back(To(onDig, {StateTransitionDescription("Hole")}));
    LevelObjectState tree = State("Tree", std::move(several));
    // The order is the reverse of the transitions: dig is the first task, although its transition
    // is the last. The default must follow this list and therefore yields "Hole".
    tree.SetTasks({&dig, &chop});
    Tessel::LevelObject& object =
        MakeLevelObject("Tree", {}, {State("Sapling", std::move(single)), std::move(tree), State("Bare")}, "Tree");
    Frame();
    // An empty state name stands for the current state, here "Tree"; of its three transitions the
    // one whose trigger lists chop is picked.
    EXPECT_EQ(object.GetStateNameAfterTask({}, &chop), "Logs");
    EXPECT_EQ(object.GetStateNameAfterTask(), "Hole") << "without a task, the state's first task";
    EXPECT_EQ(object.GetStateNameAfterTask("Sapling", &chop), "Stump") << "a single transition tells at once";
    // A state without transitions and a name that does not exist both give an empty string, so a
    // caller cannot tell the two apart from the result.
    EXPECT_EQ(object.GetStateNameAfterTask("Bare"), "");
    EXPECT_EQ(object.GetStateNameAfterTask("Unknown"), "");
}

}  // namespace
}  // namespace LevelObjectTest
