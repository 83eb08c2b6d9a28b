// The animator: Play and state queries, transitions, state hooks, Rebind, parameters, directions, layers, frames.
#include "engine/anim/animator.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

#include "anim_test_support.h"

namespace AnimTest {
namespace {

using Engine::AnimatorCondition;
using Engine::AnimatorConditionMode;
using testing::ElementsAre;

// Conditions on bools and triggers leave the threshold at 0. Ints are compared through this float
// too, so "Mode equals 2" passes 2.
AnimatorCondition When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f) {
    return {std::move(parameter), mode, threshold};
}

// A clip moving the animator's object along x from 0 to `endX`.
std::unique_ptr<Engine::AnimationClip> MoveClip(std::string name, float length, bool loop, float endX) {
    // The empty path moves the animator's own object. Two keys make x proportional to time: with
    // endX 10, half the length gives 5. The empty rotation and scale lists leave those values
    // alone.
    auto clip = MakeClip(std::move(name), length, loop);
    clip->_transforms.push_back({"", {{0, {0, 0}}, {length, {endX, 0}}}, {}, {}});
    return clip;
}

// Adds helpers that fill the fixture's controller in place, and three clips without tracks for
// states that need only a length and a loop flag. Tests build the layers and states first and then
// call SetController; the test that edits a layer afterwards calls MarkChanged and Rebind before
// it plays on.
class AnimatorTest : public AnimFixture {
protected:
    // Adds empty layers until the index exists, so a test can name layer 1 without first making
    // layer 0.
    Engine::AnimatorLayer& Layer(std::size_t index = 0) {
        while (controller._layers.size() <= index) controller._layers.emplace_back();
        return controller._layers[index];
    }
    // The reference points into the layer's _states, and adding another state may move them.
    // Finish with one state before adding the next, or find it again by index.
    Engine::AnimatorState& AddState(std::string name, Engine::AnimationClip* clip, std::size_t layer = 0) {
        return Layer(layer)._states.emplace_back(MakeState(std::move(name), clip));
    }
    // Gives the state a behaviour that serves as a pattern: each animator runs copies of its own.
    // The reference returned is to the pattern, so counters such as _entered have to be read
    // through the animator's GetBehaviour.
    template <class T>
    T& AddBehaviour(Engine::AnimatorState& state, std::string label = {}) {
        auto behaviour = std::make_unique<T>();
        T& ref = *behaviour;
        // Must be if constexpr: the other behaviours have no _label, and a plain if would not
        // compile for them.
        if constexpr (std::is_same_v<T, AnimTestLogger>) ref._label = std::move(label);
        state._behaviours.push_back(std::move(behaviour));
        return ref;
    }
    // An animator on an object of its own that shares the fixture's controller. Parameter values,
    // current state and time belong to the animator, so it starts from the defaults whatever the
    // others have done.
    Engine::Animator& NewAnimator(const std::string& name) {
        auto& a = Engine::GameObject::Create(name).AddComponent<Engine::Animator>();
        a.SetController(&controller);
        return a;
    }

    std::unique_ptr<Engine::AnimationClip> loop1 = MakeClip("loop1", 1.0f, true);
    std::unique_ptr<Engine::AnimationClip> once1 = MakeClip("once1", 1.0f, false);
    std::unique_ptr<Engine::AnimationClip> once2 = MakeClip("once2", 2.0f, false);
};

TEST_F(AnimatorTest, PlayIsVisibleToStateQueriesAtOnce) {
    AddState("idle", loop1.get());
    // At half speed the 1 s clip takes 2 s for a pass, the length expected below.
    AddState("walk", loop1.get())._speed = 0.5f;
    AddState("show", once2.get());
    // Its clip does not loop, so a reported loop of true can come only from the state's override.
    auto& fixed = AddState("fixed", once2.get());
    fixed._overrideLoop = true;
    fixed._loop = true;
    // Found by index, since the reference AddState gave for walk may not outlast the two states
    // added after it.
    AddBehaviour<AnimTestLogger>(controller._layers[0]._states[1], "walk");
    animator->SetController(&controller);

    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle")) << "the default state before any evaluation";
    EXPECT_TRUE(animator->HasState("walk"));
    EXPECT_FALSE(animator->HasState("walk", 1));
    EXPECT_FALSE(animator->HasState("Walk"));

    struct Case {
        const char* state;
        float normalizedTime;
        float length;
        bool loop;
    };
    // Reads the state straight after Play, with no evaluation between. Layer -1 leaves the choice
    // of layer to the animator.
    for (const Case& c :
         {Case{"walk", 0.5f, 2.0f, true}, Case{"show", 0.25f, 2.0f, false}, Case{"fixed", 0.0f, 2.0f, true}}) {
        ASSERT_TRUE(animator->Play(c.state, -1, c.normalizedTime));
        const Engine::AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state)) << info.name;
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime) << c.state;
        EXPECT_FLOAT_EQ(info.length, c.length) << c.state << ": seconds per pass, after the state's speed";
        EXPECT_EQ(info.loop, c.loop) << c.state;
    }
    EXPECT_TRUE(Journal().empty()) << "hooks wait for the evaluation";

    // A pass of show lasts 2 s. From 0.25, half a second adds 0.25 and gives 0.5; two more seconds
    // add a whole pass and give 1.5.
    animator->Play("show", 0, 0.25f);
    animator->Evaluate(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    animator->Evaluate(2.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 1.5f) << "counts on past the end of a clip";

    // Opened only here, so the count covers just the two failing calls: an unknown state and a
    // layer that does not exist.
    Engine::LogCapture capture;
    EXPECT_FALSE(animator->Play("missing"));
    EXPECT_FALSE(animator->Play("walk", 3));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("show")) << "a failed Play changes nothing";
}

TEST_F(AnimatorTest, TransitionsFollowParameterConditions) {
    controller._floats = {{"Speed", 0.0f}};
    controller._ints = {{"Mode", 0}};
    controller._bools = {{"Water", false}};
    controller._triggers = {"Jump"};
    for (const char* name : {"idle", "dive", "run", "crawl", "swim", "jump", "attack", "other"}) {
        AddState(name, loop1.get());
    }
    // The order matters: the first transition whose conditions all hold is taken. With Water true
    // and Speed 1, dive, run and swim would all fit, and dive comes first. Mode 2 fits both attack
    // and other, and attack comes first.
    controller._layers[0]._states[0]._transitions = {
        MakeTransition(
            "dive", {When("Water", AnimatorConditionMode::True), When("Speed", AnimatorConditionMode::Greater, 0.5f)}),
        MakeTransition("run", {When("Speed", AnimatorConditionMode::Greater, 0.5f)}),
        MakeTransition("crawl", {When("Speed", AnimatorConditionMode::Less, -0.5f)}),
        MakeTransition("swim", {When("Water", AnimatorConditionMode::True)}),
        MakeTransition("jump", {When("Jump", AnimatorConditionMode::True)}),
        MakeTransition("attack", {When("Mode", AnimatorConditionMode::Equals, 2)}),
        MakeTransition("other", {When("Mode", AnimatorConditionMode::NotEquals, 0)}),
    };

    struct Case {
        const char* name;
        std::function<void(Engine::Animator&)> set;
        const char* expected;
    };
    // Speed 0.5 against a threshold of 0.5 stays in idle, since Greater is strict. Mode 0 fits
    // neither transition on Mode, so with nothing set the animator stays as well.
    const std::vector<Case> cases = {
        {"nothing set", [](Engine::Animator&) {}, "idle"},
        {"not greater", [](Engine::Animator& a) { a.SetFloat("Speed", 0.5f); }, "idle"},
        {"greater", [](Engine::Animator& a) { a.SetFloat("Speed", 0.6f); }, "run"},
        {"less", [](Engine::Animator& a) { a.SetFloat("Speed", -1.0f); }, "crawl"},
        {"bool", [](Engine::Animator& a) { a.SetBool("Water", true); }, "swim"},
        {"all conditions of the first transition",
         [](Engine::Animator& a) {
             a.SetBool("Water", true);
             a.SetFloat("Speed", 1.0f);
         },
         "dive"},
        {"trigger", [](Engine::Animator& a) { a.SetTrigger("Jump"); }, "jump"},
        {"trigger reset",
         [](Engine::Animator& a) {
             a.SetTrigger("Jump");
             a.ResetTrigger("Jump");
         },
         "idle"},
        {"int equals", [](Engine::Animator& a) { a.SetInt("Mode", 2); }, "attack"},
        {"int not equals", [](Engine::Animator& a) { a.SetInt("Mode", 3); }, "other"},
    };
    for (const Case& c : cases) {
        // A new animator for each case, so no parameter or state carries over from the case
        // before.
        Engine::Animator& a = NewAnimator(c.name);
        c.set(a);
        a.Evaluate(0.1f);
        EXPECT_TRUE(a.GetCurrentStateInfo().IsName(c.expected)) << c.name << ": " << a.GetCurrentStateInfo().name;
        // GetBool on a trigger tells whether it is still waiting. It is false in all cases: never
        // set, reset, or taken by the transition to jump.
        EXPECT_FALSE(a.GetBool("Jump")) << c.name << ": a trigger is used up by the transition that tests it";
    }
}

TEST_F(AnimatorTest, ExitTimeAndAnyStateTransitions) {
    controller._bools = {{"Ready", false}};
    controller._triggers = {"Hurt"};
    AddState("idle", loop1.get());
    // Without conditions the exit time alone decides, so show leaves when it reaches its end.
    AddState("show", once1.get())._transitions = {MakeTransition("idle", {}, true, 1.0f)};
    // Needs both: half a pass played and Ready true. Either one alone keeps wave playing.
    AddState("wave", loop1.get())._transitions = {
        MakeTransition("idle", {When("Ready", AnimatorConditionMode::True)}, true, 0.5f)};
    AddState("hurt", once1.get());
    Layer()._anyStateTransitions = {MakeTransition("hurt", {When("Hurt", AnimatorConditionMode::True)})};
    animator->SetController(&controller);

    animator->Play("show");
    // Three exact quarters of a 1 s clip give 0.75, short of the exit time; the fourth reaches 1.0
    // exactly, and reaching it is enough.
    for (int i = 0; i < 3; ++i) animator->Evaluate(0.25f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("show")) << "0.75 of the way";
    animator->Evaluate(0.25f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle")) << "at its exit time";
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f) << "the next state starts at 0";

    animator->Play("wave");
    animator->Evaluate(0.75f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("wave")) << "past the exit time, but not ready";
    animator->SetBool("Ready", true);
    animator->Evaluate(0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle"));

    animator->SetTrigger("Hurt");
    animator->Evaluate(0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("hurt")) << "from any state";
    // A transition from hurt to itself would start it again at 0 and use up the trigger. Instead
    // the state plays on from 0 to 0.1 and the trigger stays set.
    animator->SetTrigger("Hurt");
    animator->Evaluate(0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("hurt"));
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.1f, 1e-5) << "never from a state to itself";
    EXPECT_TRUE(animator->GetBool("Hurt")) << "the trigger waits for a transition that takes it";
}

TEST_F(AnimatorTest, StateHooksRunEnterUpdateExitInOrder) {
    auto& a = AddState("A", once1.get());
    a._transitions = {MakeTransition("B", {}, true, 1.0f)};
    // Has to come before B is added, because adding a state may move A and leave the reference
    // dangling.
    AddBehaviour<AnimTestLogger>(a, "a");
    AddBehaviour<AnimTestLogger>(AddState("B", loop1.get()), "b");
    animator->SetController(&controller);

    animator->Evaluate(0.5f);
    EXPECT_THAT(Journal(), ElementsAre("a.enter A", "a.update A"));
    Journal().clear();
    // Brings A to its exit time of 1.0. A gets no update hook in the evaluation that leaves it; B
    // is entered and updated in that same evaluation.
    animator->Evaluate(0.5f);
    EXPECT_THAT(Journal(), ElementsAre("a.exit A", "b.enter B", "b.update B")) << "a transition";
    Journal().clear();
    // Play changes the state at once but leaves the hooks to the next evaluation, so the journal
    // is still empty here.
    animator->Play("A");
    EXPECT_TRUE(Journal().empty());
    animator->Evaluate(0.25f);
    EXPECT_THAT(Journal(), ElementsAre("b.exit B", "a.enter A", "a.update A")) << "Play";
    Journal().clear();
    animator->Play("A", 0, 0.5f);
    animator->Evaluate(0.0f);
    EXPECT_THAT(Journal(), ElementsAre("a.update A")) << "playing the current state only moves its time";
    Journal().clear();
    // Rebind drops the change to B before any evaluation has seen it, so B is not entered. A gets
    // no exit hook either, only a new enter.
    animator->Play("B");
    animator->Rebind();
    animator->Evaluate(0.1f);
    EXPECT_THAT(Journal(), ElementsAre("a.enter A", "a.update A")) << "Rebind enters the default state again";

    // Every animator has copies of its own.
    Engine::Animator& other = NewAnimator("Other");
    other.Evaluate(0.1f);
    // Lists the copies of both states, A's first.
    std::vector<AnimTestLogger*> mine = animator->GetBehaviours<AnimTestLogger>();
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]->_label, "a");
    // Entered by the first evaluation, by Play from B and after Rebind. Playing A while it was
    // current did not count, and the copy keeps its counter across Rebind.
    EXPECT_EQ(mine[0]->_entered, 3);
    EXPECT_EQ(other.GetBehaviour<AnimTestLogger>()->_entered, 1);
    EXPECT_NE(other.GetBehaviour<AnimTestLogger>(), mine[0]);
}

TEST_F(AnimatorTest, AStateUpdateHookReplayingItsStateDrivesThePose) {
    controller._floats = {{"Progress", 0.0f}};
    auto clip = MoveClip("progress", 1.0f, false, 10.0f);
    auto& state = AddState("progress", clip.get());
    AddBehaviour<AnimTestReplay>(state);
    AddBehaviour<AnimTestLogger>(state, "p");
    animator->SetController(&controller);

    // Each evaluation advances the time by its step, then the update hook plays the state at
    // Progress, and the pose has to follow the replayed time. 0.3 gives x = 3; going from 0.8 back
    // to 0.1 shows that the time may also run backwards.
    for (float progress : {0.3f, 0.8f, 0.1f}) {
        animator->SetFloat("Progress", progress);
        animator->Evaluate(0.1f);
        EXPECT_NEAR(actor.GetTransform().LocalPosition().x, 10.0f * progress, 1e-4);
        EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, progress, 1e-5);
    }
    EXPECT_EQ(animator->GetBehaviour<AnimTestLogger>()->_entered, 1) << "replaying does not enter again";
}

TEST_F(AnimatorTest, AFailingStateHookIsLoggedAndTheRestRuns) {
    auto clip = MoveClip("move", 1.0f, false, 10.0f);
    auto& state = AddState("move", clip.get());
    // Added before the logger, so its exception comes while the logger's enter hook is still to
    // run.
    AddBehaviour<AnimTestFailing>(state);
    AddBehaviour<AnimTestLogger>(state, "after");
    animator->SetController(&controller);
    Engine::LogCapture capture;
    animator->Evaluate(0.5f);
    // The behaviour throws from OnStateEnter only, and the state is entered once, so there is one
    // error. The pose is written all the same: half of 10 is 5.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_THAT(Journal(), ElementsAre("after.enter move", "after.update move"));
    EXPECT_NEAR(actor.GetTransform().LocalPosition().x, 5.0f, 1e-4);
}

TEST_F(AnimatorTest, RebindRestoresTheValuesFromBeforeTheAnimatorFirstWroteThem) {
    Engine::GameObject& body = Engine::GameObject::Create("Body", *actor.GetScene(), &actor);
    auto& renderer = body.AddComponent<Engine::SpriteRenderer>();
    Engine::GameObject& flag = Engine::GameObject::Create("Flag", *actor.GetScene(), &actor);
    flag.SetActive(false);
    auto& target = actor.AddComponent<AnimTestTarget>();
    auto original = std::make_unique<Engine::Sprite>();
    auto animated = std::make_unique<Engine::Sprite>();
    // These starting values differ from what the clips write, so a value that Rebind failed to
    // restore would show.
    renderer._sprite = original.get();
    renderer._color = {1, 0, 0, 1};
    target._progress = 0.3f;
    actor.GetTransform().SetLocalPosition({5, 5, 1});

    // At 0.5 s the position is halfway to (2, 2), that is (1, 1), with z left at 1. The tracks
    // with a single key hold that key's value throughout.
    auto clip = MakeClip("pose", 1.0f, false);
    clip->_transforms.push_back({"", {{0, {0, 0}}, {1, {2, 2}}}, {}, {}});
    clip->_colors.push_back({"Body", {{0, {0, 0, 1, 0.5f}}}});
    clip->_sprites.push_back({"Body", {{0, animated.get()}}, {}});
    clip->_floats.push_back({"", "AnimTestTarget", "_progress", {{0, 1}}});
    clip->_activations.push_back({"Flag", {{0, true}}});
    // Scale is first written in this second state. Body's colour has already been changed by pose
    // when grow writes it, so Rebind must return to the red from before both clips, not to the
    // colour pose left behind.
    auto scaleClip = MakeClip("grow", 1.0f, false);
    scaleClip->_transforms.push_back({"", {}, {}, {{0, {2, 2}}}});
    scaleClip->_colors.push_back({"Body", {{0, {0, 1, 0, 1}}}});  // a value the first clip animated too
    AddState("pose", clip.get());
    AddState("grow", scaleClip.get());
    animator->SetController(&controller);

    // Called right after Rebind with no evaluation between, so the values, the default state and
    // time 0 must all be back at once. Exact comparison fits because the stored values are put
    // back, not worked out again.
    auto expectOriginal = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(actor.GetTransform().LocalPosition(), (Engine::Vec3{5, 5, 1}));
        EXPECT_EQ(actor.GetTransform().LocalScale(), (Engine::Vec3{1, 1, 1}));
        EXPECT_EQ(renderer._color, (Engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(renderer.GetSprite(), original.get());
        EXPECT_FLOAT_EQ(target._progress, 0.3f);
        EXPECT_FALSE(flag.ActiveSelf());
        EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("pose"));
        EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
    };
    // The second round shows that the stored values are still right after they have been restored
    // once and animated again.
    for (int round = 0; round < 2; ++round) {
        animator->Evaluate(0.5f);
        EXPECT_EQ(actor.GetTransform().LocalPosition(), (Engine::Vec3{1, 1, 1}));
        EXPECT_EQ(renderer.GetSprite(), animated.get());
        EXPECT_FLOAT_EQ(target._progress, 1.0f);
        EXPECT_TRUE(flag.ActiveSelf());
        animator->Play("grow");
        animator->Evaluate(0.1f);
        // Scale keys hold x and y only, so z stays 1.
        EXPECT_EQ(actor.GetTransform().LocalScale(), (Engine::Vec3{2, 2, 1}));
        EXPECT_EQ(actor.GetTransform().LocalPosition(), (Engine::Vec3{1, 1, 1}))
            << "values the state does not animate stay";
        animator->Rebind();
        expectOriginal(round == 0 ? "first rebind" : "second rebind");
    }
}

TEST_F(AnimatorTest, ReplacingTheControllerRestoresThePoseAndStartsTheNewOne) {
    auto clip = MoveClip("move", 1.0f, false, 4.0f);
    AddState("move", clip.get());
    animator->SetController(&controller);
    animator->Evaluate(0.5f);
    EXPECT_NEAR(actor.GetTransform().LocalPosition().x, 2.0f, 1e-4);

    Engine::AnimatorController other;
    other._ints = {{"Animation", 2}};
    other._layers.emplace_back()._states.push_back(MakeState("rest", loop1.get()));
    // Takes effect without an evaluation: x returns to the 0 it had before the first clip wrote
    // it, and the state and parameters are already those of the new controller.
    animator->SetController(&other);
    EXPECT_EQ(actor.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("rest"));
    EXPECT_EQ(animator->GetInt("Animation"), 2);
    EXPECT_FALSE(animator->HasState("move"));
    // Without a controller there are no layers. It also detaches the animator from other, a local
    // that is destroyed before the fixture and its animator.
    animator->SetController(nullptr);
    EXPECT_EQ(animator->LayerCount(), 0);
}

TEST_F(AnimatorTest, MissingParametersAndAMissingControllerAreHarmless) {
    Engine::LogCapture capture;
    // Has no controller at all, so setters do nothing and getters give zero, false or an empty
    // name.
    Engine::Animator& bare = Engine::GameObject::Create("Bare").AddComponent<Engine::Animator>();
    bare.SetFloat("Speed", 1.0f);
    bare.SetTrigger("Jump");
    bare.Evaluate(0.1f);
    bare.Rebind();
    EXPECT_FALSE(bare.HasState("idle"));
    EXPECT_TRUE(bare.GetCurrentStateInfo().name.empty());
    EXPECT_EQ(bare.LayerCount(), 0);
    EXPECT_EQ(bare.GetFloat("Speed"), 0.0f);

    controller._floats = {{"Speed", 0.25f}};
    controller._ints = {{"Mode", 1}};
    AddState("idle", loop1.get());
    animator->SetController(&controller);
    animator->SetFloat("Nope", 1.0f);
    animator->SetInt("Nope", 1);
    animator->SetBool("Nope", true);
    animator->SetTrigger("Nope");
    animator->ResetTrigger("");
    // Mode is an int and Speed a float. A setter of another kind is ignored rather than converted,
    // so they keep 1 and 0.25.
    animator->SetFloat("Mode", 7.0f);
    animator->SetBool("Speed", true);
    animator->Evaluate(0.1f);
    EXPECT_EQ(animator->GetFloat("Nope"), 0.0f);
    EXPECT_EQ(animator->GetInt("Nope"), 0);
    EXPECT_FALSE(animator->GetBool("Nope"));
    EXPECT_EQ(animator->GetInt("Mode"), 1) << "a parameter of another kind is left alone";
    EXPECT_EQ(animator->GetFloat("Speed"), 0.25f) << "parameters start at their defaults";
    EXPECT_TRUE(animator->HasParameter("Speed"));
    EXPECT_FALSE(animator->HasParameter("Nope"));
    // Unlike Play with an unknown state, which warns, setting or reading an unknown parameter is
    // silent.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(AnimatorTest, ParameterIdsActAsTheirNamesWhateverTheController) {
    using Engine::AnimatorParameterId;
    // An id is made from the name alone, with no animator or controller, so one id can be used
    // with many animators.
    const AnimatorParameterId speed = Engine::Animator::ParameterId("Speed");
    EXPECT_EQ(speed, AnimatorParameterId::Of("Speed")) << "one name, one id";
    EXPECT_FALSE(speed == Engine::Animator::ParameterId("speed")) << "names are compared exactly";
    EXPECT_FALSE(Engine::Animator::ParameterId("").Valid());
    EXPECT_FALSE(AnimatorParameterId{}.Valid());

    // Two controllers declare the same names in different orders: an id must find each by name, not by place.
    controller._floats = {{"Speed", 0.25f}, {"Blend", 0.0f}};
    controller._ints = {{"Mode", 1}};
    controller._bools = {{"Open", false}};
    controller._triggers = {"Jump"};
    AddState("idle", loop1.get())._transitions = {
        MakeTransition("run", {When("Speed", AnimatorConditionMode::Greater, 0.5f)})};
    AddState("run", loop1.get());
    Engine::AnimatorController other;
    // Speed is second here and first in the other controller. An id that stood for a position
    // would read Blend's 0.5 instead of 0.75.
    other._floats = {{"Blend", 0.5f}, {"Speed", 0.75f}};
    other._triggers = {"Jump"};
    Engine::AnimatorLayer& otherLayer = other._layers.emplace_back();
    otherLayer._states.push_back(MakeState("idle", loop1.get()));

    Engine::Animator& a = NewAnimator("A");
    Engine::Animator& b = Engine::GameObject::Create("B").AddComponent<Engine::Animator>();
    b.SetController(&other);
    EXPECT_EQ(a.GetFloat(speed), 0.25f);
    EXPECT_EQ(b.GetFloat(speed), 0.75f);
    // 0.6 is above the threshold of 0.5, so the evaluation further down takes a to run. b is set
    // separately, and neither write may touch Blend or the other animator.
    a.SetFloat(speed, 0.6f);
    b.SetFloat(speed, 2.0f);
    EXPECT_EQ(a.GetFloat("Speed"), 0.6f);
    EXPECT_EQ(a.GetFloat("Blend"), 0.0f);
    EXPECT_EQ(b.GetFloat("Speed"), 2.0f);
    EXPECT_EQ(b.GetFloat("Blend"), 0.5f);
    a.Evaluate(0.1f);
    EXPECT_EQ(a.GetCurrentStateInfo().name, "run") << "a value set by id drives the transitions";

    const AnimatorParameterId mode = Engine::Animator::ParameterId("Mode");
    const AnimatorParameterId open = Engine::Animator::ParameterId("Open");
    const AnimatorParameterId jump = Engine::Animator::ParameterId("Jump");
    a.SetInt(mode, 3);
    EXPECT_EQ(a.GetInt("Mode"), 3);
    a.SetBool(open, true);
    EXPECT_TRUE(a.GetBool("Open"));
    a.SetTrigger(jump);
    EXPECT_TRUE(a.GetBool(jump)) << "a trigger reads as a bool";
    a.ResetTrigger(jump);
    EXPECT_FALSE(a.GetBool("Jump"));
    a.SetBool(jump, true);
    EXPECT_FALSE(a.GetBool(jump)) << "SetBool leaves triggers alone, by id as by name";

    // Kinds and absent names: the same refusals as by name.
    a.SetFloat(mode, 7.0f);
    a.SetInt(speed, 9);
    a.SetTrigger(open);
    EXPECT_EQ(a.GetInt(mode), 3);
    EXPECT_EQ(a.GetFloat(speed), 0.6f);
    EXPECT_TRUE(a.GetBool(open));
    // Reading by the wrong kind gives 0, not the int's 3 turned into a float.
    EXPECT_EQ(a.GetFloat(mode), 0.0f);
    const AnimatorParameterId absent = Engine::Animator::ParameterId("NotAParameterOfEither");
    // Two ways to miss: an id made from a name that no controller declares, and a default id made
    // from no name. Both writes are ignored.
    a.SetFloat(absent, 1.0f);
    b.SetFloat(AnimatorParameterId{}, 1.0f);
    EXPECT_EQ(a.GetFloat(absent), 0.0f);
    EXPECT_EQ(b.GetInt(mode), 0) << "the other controller has no Mode";
    Engine::Animator& bare = Engine::GameObject::Create("Bare").AddComponent<Engine::Animator>();
    bare.SetFloat(speed, 1.0f);
    EXPECT_EQ(bare.GetFloat(speed), 0.0f) << "no controller, no parameters";
}

TEST_F(AnimatorTest, ADirectionalStateChoosesTheClipNearestTheVelocity) {
    controller._floats = {{"VelocityX", 0.0f}, {"VelocityY", 0.0f}};
    std::vector<std::unique_ptr<Engine::AnimationClip>> clips;
    // Has no clip of its own; the two parameters choose one from _directions.
    auto& walk = AddState("walk", nullptr);
    walk._directionXParameter = "VelocityX";
    walk._directionYParameter = "VelocityY";
    // Lengths tell the variants apart: right 1 s, up 2 s, left 3 s, down 4 s.
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // Dividing by 90 turns 0, 90, 180 and 270 degrees into lengths of 1, 2, 3 and 4 s, so the
        // reported length tells which variant plays.
        clips.push_back(MakeClip("walk " + std::to_string(static_cast<int>(angle)), 1.0f + angle / 90.0f, true));
        walk._directions.push_back({angle, clips.back().get()});
    }
    animator->SetController(&controller);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, 1.0f) << "no direction yet: the first variant";

    struct Case {
        float x, y, length;
    };
    // The angles are 0, 90, about 169, about 276 and about 49 degrees, and the last is nearer to
    // 90 than to 0. A velocity of (0, 0) has no angle and keeps the variant chosen last, here the
    // one for 90, rather than going back to the first.
    for (const Case& c :
         {Case{1, 0, 1}, Case{0, 1, 2}, Case{-1, 0.2f, 3}, Case{0.1f, -1, 4}, Case{0.7f, 0.8f, 2}, Case{0, 0, 2}}) {
        animator->SetFloat("VelocityX", c.x);
        animator->SetFloat("VelocityY", c.y);
        animator->Evaluate(0.0f);
        EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, c.length) << c.x << ", " << c.y;
    }
    animator->SetFloat("VelocityX", 1);
    animator->SetFloat("VelocityY", 0);
    animator->Play("walk", 0, 0.0f);
    animator->Evaluate(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    // Half a pass of the 1 s variant is 0.5 s; half a pass of the 2 s variant is 1 s. The
    // normalized time carries over, not the seconds, so a walk cycle stays in step through a turn.
    animator->SetFloat("VelocityX", 0);
    animator->SetFloat("VelocityY", 1);
    animator->Evaluate(0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, 2.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f) << "a new variant keeps the phase";
}

TEST_F(AnimatorTest, LayersPlayTogetherAndTheLaterLayerWritesLast) {
    // At half time low gives x = 1 and high gives x = 4, so the position tells which layer wrote
    // last.
    auto low = MoveClip("low", 1.0f, false, 2.0f);
    auto high = MoveClip("high", 1.0f, false, 8.0f);
    AddState("move", low.get(), 0);
    AddState("move", high.get(), 1);
    AddState("still", loop1.get(), 1);
    Layer(0)._name = "Base";
    Layer(1)._name = "Top";
    // Without this the layer would start in its first state, move, and write x from the beginning.
    Layer(1)._defaultState = "still";
    animator->SetController(&controller);
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->LayerIndex("Top"), 1);
    EXPECT_EQ(animator->LayerName(0), "Base");
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("still"));

    ASSERT_TRUE(animator->Play("move", -1, 0.5f));
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("move")) << "every layer with the state";
    animator->Evaluate(0.0f);
    EXPECT_NEAR(actor.GetTransform().LocalPosition().x, 4.0f, 1e-4);

    // Layer 0 goes back to 0 while layer 1 stays at 0.5: an explicit index, unlike -1, leaves the
    // other layers alone.
    animator->Play("move", 0, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(1).normalizedTime, 0.5f) << "one layer only";

    // The layer is edited in place after SetController, so the controller is marked as changed and
    // the animator rebound before playing again. With high silent, x is low's halfway value, 1.
    controller._layers[1]._weight = 0.0f;
    controller.MarkChanged();
    animator->Rebind();
    animator->Play("move", -1, 0.5f);
    animator->Evaluate(0.0f);
    EXPECT_NEAR(actor.GetTransform().LocalPosition().x, 1.0f, 1e-4) << "a layer of weight 0 writes nothing";
}

TEST_F(AnimatorTest, AnimatorsAdvanceInScaledTimeEachFrameInEnableOrder) {
    auto clip = MakeClip("spin", 1.0f, true);
    clip->_events.push_back({0.0f, "Sign", {}});
    clip->_events.push_back({0.5f, "Hit", {}});
    AddBehaviour<AnimTestLogger>(AddState("spin", clip.get()), "log");
    animator->SetController(&controller);
    // Receives the events of Actor's animator. Sign writes the object's name, which is how the
    // order of the animators can be read from the journal.
    actor.AddComponent<AnimTestTarget>();
    Engine::LogCapture capture;  // "Clock" has no receiver for the events
    Engine::Animator& realTime = NewAnimator("Clock");
    realTime._unscaledTime = true;
    Engine::Animator& early = NewAnimator("Early");
    early.GetGameObject().AddComponent<AnimTestTarget>();
    // Enabled again: it goes to the end of the order.
    animator->SetEnabled(false);
    animator->SetEnabled(true);

    // The first step includes the clip's start, so the Sign event at 0 fires once for each
    // animator that has a receiver.
    Frames(1, 0.25f);
    std::vector<std::string> signs;
    // The state hooks write to the same journal, so only the Sign lines are picked out for the
    // order.
    std::copy_if(Journal().begin(), Journal().end(), std::back_inserter(signs),
                 [](const std::string& line) { return line.starts_with("Sign"); });
    EXPECT_THAT(signs, ElementsAre("Sign Early", "Sign Actor"));
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    // One from Actor and one from Early. Clock reaches 0.5 as well, but its object has no Hit to
    // call.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hit"), 2);

    // Actor and Early now get no time, while Clock still gets 0.25 s a frame. That makes the four
    // journal lines Clock's, one for each frame, and takes it from 0.5 to 1.5.
    Engine::Time::SetTimeScale(0.0f);
    Journal().clear();
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f) << "paused";
    EXPECT_THAT(Journal(), testing::Each(testing::Eq("log.update spin")))
        << "no events while paused; only the unscaled animator runs its state hooks";
    EXPECT_EQ(Journal().size(), 4u);
    EXPECT_FLOAT_EQ(realTime.GetCurrentStateInfo().normalizedTime, 1.5f) << "unscaled animators go on";

    // Scaled time has to run again before the last frames; at scale 0 Actor could not reach 0.75
    // and the standing animators would prove nothing.
    Engine::Time::SetTimeScale(1.0f);
    early.SetEnabled(false);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(early.GetCurrentStateInfo().normalizedTime, 0.5f) << "a disabled animator stands still";
    // The animator itself stays enabled; making its object inactive is enough to stop it.
    actor.SetActive(false);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.75f) << "so does one on an inactive object";
}

}  // namespace
}  // namespace AnimTest

namespace AnimTest {
namespace {

TEST(AnimationSystemTest, ASystemMadeLaterTakesTheAnimatorsAlreadyEnabled) {
    Engine::Runtime runtime;
    auto clip = MakeClip("loop", 1.0f, true);
    Engine::AnimatorController controller;
    controller._layers.emplace_back()._states.push_back(MakeState("loop", clip.get()));
    // Both animators exist, and First is enabled, before the system below is made.
    auto& first = Engine::GameObject::Create("First").AddComponent<Engine::Animator>();
    auto& off = Engine::GameObject::Create("Off").AddComponent<Engine::Animator>();
    first.SetController(&controller);
    off.SetController(&controller);
    off.SetEnabled(false);
    {
        // Takes over the enabled animators only, so the count is 1 and Off stays at 0. The block
        // ends the system's life while the runtime goes on.
        Engine::AnimationSystem system(runtime);
        EXPECT_EQ(system.AnimatorCount(), 1u);
        runtime.Frame(0.25f);
        EXPECT_FLOAT_EQ(first.GetCurrentStateInfo().normalizedTime, 0.25f);
        EXPECT_FLOAT_EQ(off.GetCurrentStateInfo().normalizedTime, 0.0f);
    }
    // The system was destroyed at the end of the block and First has not been handed to another,
    // so it stays at 0.25.
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(first.GetCurrentStateInfo().normalizedTime, 0.25f) << "its system is gone: not animated";
    // Enabling is what makes an animator join a system, so it has to be switched off and on. It
    // goes on from where it stood: 0.25 + 0.25 = 0.5.
    first.SetEnabled(false);
    first.SetEnabled(true);  // joins the run's own system again
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(first.GetCurrentStateInfo().normalizedTime, 0.5f);
}

TEST(AnimationSystemTest, TheFirstAnimatorEnabledInARunMakesTheRunsSystem) {
    Engine::Runtime runtime;
    auto clip = MakeClip("loop", 1.0f, true);
    Engine::AnimatorController controller;
    controller._layers.emplace_back()._states.push_back(MakeState("loop", clip.get()));
    // A new runtime has no animation system; adding the animator below makes one.
    EXPECT_EQ(Engine::AnimationSystem::Find(runtime), nullptr);
    auto& animator = Engine::GameObject::Create("Alone").AddComponent<Engine::Animator>();
    animator.SetController(&controller);
    ASSERT_NE(Engine::AnimationSystem::Find(runtime), nullptr);
    // Install returns the system already there instead of making a second one, so animators are
    // not split between two.
    EXPECT_EQ(&Engine::AnimationSystem::Install(runtime), Engine::AnimationSystem::Find(runtime));
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.25f);
}

}  // namespace
}  // namespace AnimTest
