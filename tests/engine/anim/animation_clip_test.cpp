// Clip sampling (transform, colour, float field, activation, sprite frames), loop wrap, and event windows.
#include "engine/anim/animation_clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"

#include "anim_test_support.h"

namespace AnimTest {
namespace {

using Engine::AnimationClip;
using Engine::AnimationEvent;

// One window handed to ForEachEvent and the event times it must report, in firing order. from and
// to are seconds counted on across passes, so 2.6 on a one-second loop lies in the third pass.
struct EventWindowCase {
    const char* name;
    double from;
    double to;
    bool includeFrom;
    bool loop;
    float length;  // 0: until the last event
    std::vector<float> fired;
};

TEST(AnimationClipTest, EventsFireOncePerPassInTimeOrder) {
    // With length 0 a pass ends at the last event, 1.0. From 0.75 to 2.6 the loop meets events at
    // 1.0, 1.0 again (the next pass's 0), 1.5, 2.0, 2.0 and 2.5: at the seam the end fires before
    // the start. In the last case a pass lasts 0.8, so 0 falls at 0.8 and 1.6 and 0.5 at 1.3,
    // while the event at 1.0 lies past the end.
    const std::vector<EventWindowCase> cases = {
        {"start of a state includes its first instant", 0.0, 0.0, true, true, 0, {0.0f}},
        {"later steps exclude where they start", 0.0, 0.5, false, true, 0, {0.5f}},
        {"nothing due", 0.5, 0.75, false, true, 0, {}},
        {"a step over several passes fires each pass", 0.75, 2.6, false, true, 0, {1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f}},
        {"a clip that does not loop fires once", 0.75, 2.6, false, false, 0, {1.0f}},
        {"events after an authored length never fire", 0.0, 5.0, true, false, 0.8f, {0.0f, 0.5f}},
        {"a looping pass ends at the authored length", 0.7, 1.7, false, true, 0.8f, {0.0f, 0.5f, 0.0f}},
    };
    for (const EventWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = MakeClip("events", c.length, c.loop);
        // Authored out of order: the clip sorts them on first use.
        for (float t : {1.0f, 0.0f, 0.5f}) clip->_events.push_back({t, "Hit", {}});
        std::vector<float> fired;
        clip->ForEachEvent(c.from, c.to, c.includeFrom, c.loop, [&](const AnimationEvent& e) {
            fired.push_back(e._time);
            return true;
        });
        // Exact comparison works because the callback records the authored _time values, not
        // positions worked out within the window.
        EXPECT_EQ(fired, c.fired);
    }
}

// A clip on "Actor" and its child "Body": every track kind, two keys each.
class ClipSamplingTest : public AnimFixture {
protected:
    // Shadow hangs under Body and Body under Actor, so the track paths "Body" and "Body/Shadow"
    // are found from the animator's object. The empty path stands for that object itself, which is
    // why the target component sits on Actor.
    ClipSamplingTest() : body(Engine::GameObject::Create("Body", *actor.GetScene(), &actor)) {
        renderer = &body.AddComponent<Engine::SpriteRenderer>();
        target = &actor.AddComponent<AnimTestTarget>();
        shadow = &Engine::GameObject::Create("Shadow", *actor.GetScene(), &body);
    }

    // Needs a controller without layers: otherwise the state would join the old layer 0 beside an
    // earlier "all". Assigning clip also destroys the clip of the previous call, so no state still
    // in use may point to it.
    void Build(bool loop) {
        clip = MakeClip("all", 1.0f, loop);
        clip->_transforms.push_back(
            {"Body", {{0, {0, 0}}, {1, {2, 4}}}, {{0, 0}, {1, 90}}, {{0, {1, 1}}, {1, {3, 1}}}});
        clip->_colors.push_back({"Body", {{0, {1, 1, 1, 1}}, {1, {0, 0, 1, 0}}}});
        clip->_floats.push_back({"", "AnimTestTarget", "_progress", {{0, 0}, {1, 1}}});
        // A switch has nothing to interpolate: the value of the last key passed holds, so Shadow
        // is off at 0.25 and on from exactly 0.5.
        clip->_activations.push_back({"Body/Shadow", {{0, false}, {0.5f, true}}});
        controller._layers.push_back({});
        controller._layers[0]._states.push_back(MakeState("all", clip.get()));
    }

    // The pose at `seconds` into the state.
    void SampleAt(float seconds) {
        // Play takes normalized time, hence the division by the length. Evaluating a step of 0
        // then writes the pose without moving on from that time.
        animator->Play("all", 0, seconds / clip->Length());
        animator->Evaluate(0.0f);
    }

    Engine::GameObject& body;
    Engine::GameObject* shadow = nullptr;
    Engine::SpriteRenderer* renderer = nullptr;
    AnimTestTarget* target = nullptr;
    std::unique_ptr<AnimationClip> clip;
};

struct SampleCase {
    float seconds;
    bool loop;
    float x, y, rotation, scaleX, alpha, progress;
    bool shadowActive;
};

TEST_F(ClipSamplingTest, TracksInterpolateLinearlyAndLoopingWraps) {
    // At 0.25 the keys give x = 2 * 0.25 = 0.5, y = 4 * 0.25 = 1, rotation 90 * 0.25 = 22.5, x
    // scale 1 + 2 * 0.25 = 1.5 and alpha 1 - 0.25 = 0.75.
    const std::vector<SampleCase> cases = {
        {0.0f, true, 0, 0, 0, 1, 1, 0, false},
        {0.25f, true, 0.5f, 1, 22.5f, 1.5f, 0.75f, 0.25f, false},
        {0.5f, true, 1, 2, 45, 2, 0.5f, 0.5f, true},
        {1.25f, true, 0.5f, 1, 22.5f, 1.5f, 0.75f, 0.25f, false},  // wraps to 0.25
        {1.5f, false, 2, 4, 90, 3, 0, 1, true},                    // holds the end
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << (c.loop ? " looping" : " once"));
        // One controller object serves all cases, so the old layers go before Build replaces the
        // clip that their state points to.
        controller._layers.clear();
        controller.MarkChanged();
        Build(c.loop);
        animator->SetController(&controller);
        // Starts away from the animated values: x and y must be overwritten, while z must survive
        // because position keys hold only x and y.
        body.GetTransform().SetLocalPosition({9, 9, 7});
        SampleAt(c.seconds);
        const Engine::Vec3 p = body.GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, c.x, 1e-4);
        EXPECT_NEAR(p.y, c.y, 1e-4);
        EXPECT_EQ(p.z, 7) << "z is not animated";
        EXPECT_NEAR(body.GetTransform().LocalRotation().EulerDegrees().z, c.rotation, 1e-3);
        EXPECT_NEAR(body.GetTransform().LocalScale().x, c.scaleX, 1e-4);
        EXPECT_NEAR(renderer->_color.a, c.alpha, 1e-4);
        // Red runs from 1 to 0 just as alpha does, so one expected value serves both.
        EXPECT_NEAR(renderer->_color.r, c.alpha, 1e-4);
        EXPECT_NEAR(target->_progress, c.progress, 1e-4);
        EXPECT_EQ(shadow->ActiveSelf(), c.shadowActive);
    }
}

TEST_F(ClipSamplingTest, SpriteFramesFollowTheFrameRate) {
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    for (const char* name : {"a", "b", "c"}) {
        sprites.push_back(std::make_unique<Engine::Sprite>());
        sprites.back()->SetName(name);
    }
    clip = MakeClip("walk", 0.0f, true);
    clip->_frameRate = 4;
    clip->_sprites.push_back({"Body", {}, {sprites[0].get(), sprites[1].get(), sprites[2].get()}});
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f) << "three frames at 4 per second";
    controller._layers.push_back({});
    controller._layers[0]._states.push_back(MakeState("walk", clip.get()));
    animator->SetController(&controller);

    // Each sprite shows for 0.25 s. 0.6 falls in the third slot, from 0.5 to 0.75, and 0.8 wraps
    // to 0.05, back in the first.
    const std::vector<std::pair<float, const char*>> cases = {{0.0f, "a"}, {0.25f, "b"}, {0.6f, "c"}, {0.8f, "a"}};
    for (const auto& [seconds, expected] : cases) {
        animator->Play("walk", 0, seconds / 0.75f);
        animator->Evaluate(0.0f);
        ASSERT_NE(renderer->GetSprite(), nullptr);
        EXPECT_EQ(renderer->GetSprite()->Name(), expected) << "at " << seconds;
    }
}

TEST_F(ClipSamplingTest, EventsCallTheObjectsMethodsOncePerPassWhenFramesJumpOverThem) {
    clip = MakeClip("attack", 1.0f, true);
    clip->_events.push_back({0.0f, "Count", {Engine::MethodArgument::Int(0)}});
    clip->_events.push_back({0.5f, "Hit", {}});
    clip->_events.push_back({0.75f, "Say", {Engine::MethodArgument::String("done")}});
    controller._layers.push_back({});
    controller._layers[0]._states.push_back(MakeState("attack", clip.get()));
    animator->SetController(&controller);

    // Quarter steps are exact in floating point, so the steps below land precisely on the event
    // times. Each step includes its end and, after the first, leaves out its start; that keeps an
    // event on a boundary from firing twice.
    animator->Evaluate(0.25f);
    EXPECT_THAT(Journal(), testing::ElementsAre("Count 0")) << "the event at the start fires as the state begins";
    Journal().clear();
    animator->Evaluate(0.25f);  // lands exactly on 0.5
    animator->Evaluate(0.25f);  // lands exactly on 0.75
    animator->Evaluate(0.25f);  // lands on 1.0, the next pass's 0
    EXPECT_THAT(Journal(), testing::ElementsAre("Hit", "Say done", "Count 0")) << "each once, none twice";
    Journal().clear();
    // The event at 1.0 fired in the step before and is left out here. The rest fall at 1.5, 1.75,
    // 2.0, 2.5, 2.75 and 3.0.
    animator->Evaluate(2.0f);  // 1.0 -> 3.0: two whole passes in one step
    EXPECT_THAT(Journal(), testing::ElementsAre("Hit", "Say done", "Count 0", "Hit", "Say done", "Count 0"));
}

}  // namespace
}  // namespace AnimTest
