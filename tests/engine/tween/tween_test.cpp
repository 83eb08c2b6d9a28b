// Single tweens: values per frame, factories, clocks, completing, killing, targets and failures.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

#include "tween_fixture.h"

namespace EngineTest {
namespace {

using Engine::Color;
using Engine::Ease;
using Engine::SpriteRenderer;
using Engine::Transform;
using Engine::Tween;
using Engine::Vec3;
using ::testing::ElementsAre;

// One curve with the progress it should show frame by frame. `at` holds progress, not scale, and
// may pass 1, as OutBack does in frames 2 and 3.
struct FrameCase {
    Ease ease;
    float at[4];  // eased progress after 1, 2, 3 and 4 frames of 0.25 s
};

// Each tween goes from scale 1 to 3, so the expected scale is 1 + 2 * progress. InQuad after two
// frames has progress 0.25 and thus scale 1.5.
TEST_F(TweenTest, ValueAtEachFrameFollowsTheEase) {
    const FrameCase cases[] = {
        {Ease::Linear, {0.25f, 0.5f, 0.75f, 1.0f}},
        {Ease::InQuad, {0.0625f, 0.25f, 0.5625f, 1.0f}},
        {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f, 1.0f}},
        {Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f, 1.0f}},
        {Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f, 1.0f}},
        {Ease::OutBounce, {0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    };
    for (const FrameCase& c : cases) {
        // The previous case left the scale at 3. Without the reset the next tween would run from 3
        // to 3 and show no curve.
        transform.SetLocalScale({1, 1, 1});
        Tween tween = Tween::ScaleTo(transform, 3.0f, 1.0f).SetEase(c.ease);
        for (int frame = 0; frame < 4; ++frame) {
            driver.RunFrames(1);
            EXPECT_NEAR(transform.LocalScale().x, 1.0f + 2.0f * c.at[frame], 1e-5f)
                << Engine::EaseName(c.ease) << " after frame " << frame + 1;
        }
        // Compared exactly, unlike the frames on the way. The tween also has to be over within
        // this fourth frame, not one frame later.
        EXPECT_EQ(transform.LocalScale(), (Vec3{3, 3, 3})) << "the end value is exact";
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    Tween::MoveLocalTo(transform, {4, 0, 0}, 1.0f).SetDelay(0.5f);
    driver.RunFrames(1);
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    transform.SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    // This frame uses up the 0.5 s of delay. The start is read now, at x = 2, and progress is
    // still 0.
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
    // Halfway from 2 to 4 is 3. A start read at creation, x = 0, would give 2 here.
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 3.0f);
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 4.0f);
}

// One factory under test. `make` creates its 1 s tween, `read` picks the single number that it
// should change, and `half` and `end` are that number after two and four frames.
struct FactoryCase {
    const char* name;
    std::function<Tween(Transform&, SpriteRenderer&)> make;
    std::function<float(const Transform&, const SpriteRenderer&)> read;
    float half;
    float end;
};

// The parent sits at x = 10 so that world and local positions differ; otherwise MoveTo and
// MoveLocalTo would give the same numbers. The object keeps its local position when it is
// attached.
TEST_F(TweenTest, EachFactoryAnimatesItsOwnValue) {
    Engine::GameObject& parent = Engine::GameObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    object.SetParent(&parent, false);
    const FactoryCase cases[] = {
        {"ScaleTo uniform", [](Transform& t, SpriteRenderer&) { return Tween::ScaleTo(t, 3.0f, 1.0f); },
         [](const Transform& t, const SpriteRenderer&) { return t.LocalScale().y; }, 2.0f, 3.0f},
        {"ScaleTo per axis",
         [](Transform& t, SpriteRenderer&) {
             // The axes have different ends and y is the one read: from 1 to 4, so 2.5 halfway. A
             // factory that used x for all axes would give 1.5.
             return Tween::ScaleTo(t, Vec3{2, 4, 1}, 1.0f);
         },
         [](const Transform& t, const SpriteRenderer&) { return t.LocalScale().y; }, 2.5f, 4.0f},
        {"MoveTo (world)",
         [](Transform& t, SpriteRenderer&) {
             // World x = 12 under a parent at 10 is local x = 2. The object starts at local 0, so
             // it reads 1 halfway.
             return Tween::MoveTo(t, Vec3{12, 0, 0}, 1.0f);
         },
         [](const Transform& t, const SpriteRenderer&) { return t.LocalPosition().x; }, 1.0f, 2.0f},
        {"MoveLocalTo",
         [](Transform& t, SpriteRenderer&) {
             // The parent plays no part here: the target is local x = 4.
             return Tween::MoveLocalTo(t, Vec3{4, 0, 0}, 1.0f);
         },
         [](const Transform& t, const SpriteRenderer&) { return t.LocalPosition().x; }, 2.0f, 4.0f},
        {"MoveBy",
         [](Transform& t, SpriteRenderer&) {
             return Tween::MoveBy(t, Vec3{0, 2, 0}, 1.0f);
         },
         [](const Transform& t, const SpriteRenderer&) { return t.LocalPosition().y; }, 1.0f, 2.0f},
        {"MoveYBy", [](Transform& t, SpriteRenderer&) { return Tween::MoveYBy(t, -2.0f, 1.0f); },
         [](const Transform& t, const SpriteRenderer&) { return t.LocalPosition().y; }, -1.0f, -2.0f},
        {"RotateZTo", [](Transform& t, SpriteRenderer&) { return Tween::RotateZTo(t, 90.0f, 1.0f); },
         [](const Transform& t, const SpriteRenderer&) { return t.LocalRotation().EulerDegrees().z; }, 45.0f, 90.0f},
        {"ColorTo",
         [](Transform&, SpriteRenderer& s) {
             // Red falls from 1 to 0. Alpha is 1 at both ends and so can't tell this factory from
             // FadeTo.
             return Tween::ColorTo(s, Color{0, 0, 0, 1}, 1.0f);
         },
         [](const Transform&, const SpriteRenderer& s) { return s.GetColor().r; }, 0.5f, 0.0f},
        {"FadeTo", [](Transform&, SpriteRenderer& s) { return Tween::FadeTo(s, 0.0f, 1.0f); },
         [](const Transform&, const SpriteRenderer& s) { return s.GetColor().a; }, 0.5f, 0.0f},
    };
    auto& sprite = object.AddComponent<SpriteRenderer>();
    for (const FactoryCase& c : cases) {
        // Puts everything back, since a tween leaves its end value behind and the next case counts
        // on starting from the origin, scale 1 and opaque white.
        transform.SetLocalPosition({});
        transform.SetLocalScale({1, 1, 1});
        transform.SetLocalRotation({});
        sprite.SetColor({1, 1, 1, 1});
        Tween tween = c.make(transform, sprite);
        // Two frames of 0.25 s are half of the 1 s that each factory is given.
        driver.RunFrames(2);
        EXPECT_NEAR(c.read(transform, sprite), c.half, 1e-4f) << c.name;
        driver.RunFrames(2);
        EXPECT_NEAR(c.read(transform, sprite), c.end, 1e-4f) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

// Code outside may write the channels that a tween doesn't own. A fade that wrote the whole
// colour, or a move in y that wrote the whole position, would undo those writes in the next frame.
TEST_F(TweenTest, FadeAndMoveYLeaveTheOtherChannelsToOthers) {
    auto& sprite = object.AddComponent<SpriteRenderer>();
    Tween::FadeTo(sprite, 0.0f, 1.0f);
    Tween::MoveYBy(transform, 1.0f, 1.0f);
    Tween::MoveTo(transform, {}, 0.0f);  // a zero-length tween ends at its first step
    driver.RunFrames(1);
    // Red, green and blue change while alpha is passed back as the tween left it; the position
    // below does the same with y. In the next frame the tweens must write only their own channel.
    sprite.SetColor({0.2f, 0.3f, 0.4f, sprite.GetColor().a});
    transform.SetLocalPosition({5, transform.LocalPosition().y, 0});
    driver.RunFrames(1);
    EXPECT_EQ(sprite.GetColor().r, 0.2f);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.5f);
    EXPECT_EQ(transform.LocalPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 0.5f);
}

// The two tweens have the same length and differ only in their clock, and each has an object of
// its own.
TEST_F(TweenTest, RealTimeTweensRunWhilePausedAndScaledOnesFollowTheTimeScale) {
    Engine::GameObject& world = Engine::GameObject::Create("World");
    Tween window = Tween::ScaleTo(transform, 0.0f, 0.5f);  // real time: the default
    Tween unit = Tween::MoveLocalTo(world.GetTransform(), {1, 0, 0}, 0.5f).SetTimeMode(Engine::TweenTime::Scaled);
    // A time scale of 0 stops game time. The window still shrinks from 1 to 0 in its two frames,
    // while the scaled tween gets no time at all.
    Engine::Time::SetTimeScale(0.0f);
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.5f);
    EXPECT_EQ(world.GetTransform().LocalPosition().x, 0.0f);
    driver.RunFrames(1);
    EXPECT_EQ(transform.LocalScale().x, 0.0f);
    EXPECT_FALSE(window.IsActive());
    // Stopped time is not a paused tween: `unit` counts as playing and goes on by itself when the
    // time scale rises.
    EXPECT_TRUE(unit.IsPlaying());
    EXPECT_EQ(world.GetTransform().LocalPosition().x, 0.0f);

    Engine::Time::SetTimeScale(2.0f);  // one frame of 0.25 s is 0.5 s of game time
    driver.RunFrames(1);
    EXPECT_EQ(world.GetTransform().LocalPosition().x, 1.0f);
    EXPECT_FALSE(unit.IsActive());
}

// Complete applies the end value and runs OnUpdate once more before OnComplete, hence two updates:
// one from the frame, one from the jump. A completed tween doesn't run OnKill.
TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsOnCompleteOnce) {
    Tween tween = Tween::MoveLocalTo(transform, {4, 0, 0}, 1.0f)
                      .OnComplete(Record("complete"))
                      .OnKill(Record("kill"))
                      .OnUpdate(Record("update"));
    driver.RunFrames(1);
    tween.Complete();
    EXPECT_EQ(transform.LocalPosition().x, 4.0f);
    EXPECT_THAT(events, ElementsAre("update", "update", "complete"));
    EXPECT_FALSE(tween.IsActive());

    // The handle stays harmless, before and after the system let the tween go.
    tween.Complete();
    tween.Kill();
    tween.Pause();
    // These frames give the system time to drop the finished tween, so the calls below meet a
    // handle whose tween is gone.
    driver.RunFrames(3);
    tween.Play();
    tween.Kill(true);
    EXPECT_THAT(events, ElementsAre("update", "update", "complete"));
    // A handle without a tween reports a length of 0. One that never had a tween takes the same
    // calls without effect.
    EXPECT_EQ(tween.Duration(), 0.0f);
    Engine::TweenHandle empty;
    empty.Complete();
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

// Kill(true) completes the tween instead of dropping it. No frame has run, so the call itself must
// read the start, x = 1, and add 2. The 5 s of delay are skipped, not waited for.
TEST_F(TweenTest, CompletingADelayedTweenReadsItsStartAndEndsThere) {
    transform.SetLocalPosition({1, 0, 0});
    Tween tween = Tween::MoveBy(transform, {2, 0, 0}, 1.0f).SetDelay(5.0f).OnComplete(Record("complete"));
    tween.Kill(true);
    EXPECT_EQ(transform.LocalPosition().x, 3.0f);
    EXPECT_THAT(events, ElementsAre("complete"));
}

// Two of four frames bring x to 2. The frames after the kill show that the value stays there, and
// OnComplete doesn't run.
TEST_F(TweenTest, KillRunsOnKillAndLeavesTheValueWhereItIs) {
    Tween tween = Tween::MoveLocalTo(transform, {4, 0, 0}, 1.0f).OnComplete(Record("complete")).OnKill(Record("kill"));
    driver.RunFrames(2);
    tween.Kill();
    driver.RunFrames(4);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
    EXPECT_THAT(events, ElementsAre("kill"));
    EXPECT_EQ(Engine::Tweens::RunningCount(), 0u);
}

// The tween resumes at the progress where it stopped. Three paused frames add nothing: one frame
// before and one after make 0.5 s, so x = 2, with no catching up.
TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
    Tween tween = Tween::MoveLocalTo(transform, {4, 0, 0}, 1.0f);
    driver.RunFrames(1);
    tween.Pause();
    driver.RunFrames(3);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    // A paused tween is still active; only IsPlaying tells the two states apart.
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
}

// The start value is kept across cycles, so frame 3 shows 1.5 again, and OnComplete waits for the
// last cycle.
TEST_F(TweenTest, LoopsReplayFromTheSameStartValue) {
    Tween twice = Tween::ScaleTo(transform, 2.0f, 0.5f).SetLoops(2).OnComplete(Record("complete"));
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        driver.RunFrames(1);
        seen.push_back(transform.LocalScale().x);
    }
    EXPECT_THAT(seen, ElementsAre(1.5f, 2.0f, 1.5f, 2.0f, 2.0f));
    EXPECT_THAT(events, ElementsAre("complete"));

    Engine::GameObject& other = Engine::GameObject::Create("Spinner");
    // A loop count of -1 repeats without end, so the duration is infinite and there is no final
    // moment to jump to.
    Tween forever = Tween::ScaleTo(other.GetTransform(), 3.0f, 1.0f).SetLoops(-1);
    driver.RunFrames(7);  // 1.75 s: three quarters into the second cycle
    // Three quarters of the way from 1 to 3 is 2.5.
    EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, 2.5f);
    EXPECT_TRUE(std::isinf(forever.Duration()));
    forever.Complete();  // ends at the end of the current cycle
    EXPECT_EQ(other.GetTransform().LocalScale().x, 3.0f);
    EXPECT_FALSE(forever.IsActive());
}

// The tweens hang on the object through two components, the transform and the sprite, and both
// kinds must end with it. The tween on the other object must not notice.
TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithOnKill) {
    auto& sprite = object.AddComponent<SpriteRenderer>();
    Tween move = Tween::MoveLocalTo(transform, {4, 0, 0}, 1.0f).OnKill(Record("move killed"));
    Tween fade = Tween::FadeTo(sprite, 0.0f, 1.0f).OnKill(Record("fade killed")).OnComplete(Record("fade done"));
    Tween paused = Tween::ScaleTo(transform, 2.0f, 1.0f).OnKill(Record("paused killed"));
    // A paused tween gets no progress, but it still has to find out that its target is gone.
    paused.Pause();
    Engine::GameObject& other = Engine::GameObject::Create("Other");
    Tween unrelated = Tween::ScaleTo(other.GetTransform(), 2.0f, 1.0f);
    driver.RunFrames(1);
    // Destroyed at the destroy point of the next frame, after that frame's tween step; the tweens
    // notice at the step after.
    Engine::Destroy(object);
    driver.RunFrames(1);
    // Empty, because this frame's tween step came before the object was destroyed.
    EXPECT_TRUE(events.empty());
    driver.RunFrames(1);
    // Reported in order of creation, with "fade done" missing. From here on only handles are used,
    // as the fixture's `transform` no longer has an object behind it.
    EXPECT_THAT(events, ElementsAre("move killed", "fade killed", "paused killed"));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(unrelated.IsActive());
    // More frames, to show that each OnKill runs once.
    driver.RunFrames(4);
    EXPECT_THAT(events, ElementsAre("move killed", "fade killed", "paused killed"));
}

TEST_F(TweenTest, KillByTargetTakesTheObjectsComponentsAlong) {
    auto& sprite = object.AddComponent<SpriteRenderer>();
    Engine::GameObject& other = Engine::GameObject::Create("Other");
    Tween::MoveLocalTo(transform, {4, 0, 0}, 1.0f).OnKill(Record("move killed"));
    Tween::ColorTo(sprite, {0, 0, 0, 0}, 1.0f).OnComplete(Record("colour done"));
    Tween unrelated = Tween::ScaleTo(other.GetTransform(), 2.0f, 1.0f);
    // Kill returns how many tweens it ended. The colour change has only an OnComplete, which a
    // plain kill doesn't run, so just the move leaves an event.
    EXPECT_EQ(Engine::Tweens::Kill(object), 2u);  // the move and the colour change
    EXPECT_THAT(events, ElementsAre("move killed"));
    // With true the tweens are completed: the scale jumps to 2 without a frame in between.
    EXPECT_EQ(Engine::Tweens::Kill(other, true), 1u);
    EXPECT_EQ(other.GetTransform().LocalScale().x, 2.0f);
    EXPECT_FALSE(unrelated.IsActive());
}

// The running tweens are each in a different state: one is moving, one paused, one still in its
// delay and one is a sequence inside its interval. A single call must finish them all, oldest
// first.
TEST_F(TweenTest, CompleteAllCompletesEveryRunningTweenInCreationOrder) {
    Engine::GameObject& b = Engine::GameObject::Create("B");
    Engine::GameObject& c = Engine::GameObject::Create("C");
    // Lives outside the callback so that the test can look at the tween that the callback creates.
    Tween follower;
    Tween::MoveLocalTo(transform, {1, 0, 0}, 1.0f).OnComplete([&] {
        events.push_back("a");
        follower = Tween::MoveLocalTo(transform, {9, 0, 0}, 1.0f);
    });
    Tween paused = Tween::ScaleTo(b.GetTransform(), 2.0f, 1.0f).OnComplete(Record("b"));
    paused.Pause();
    Tween::ScaleTo(c.GetTransform(), 3.0f, 1.0f).SetDelay(10.0f).OnComplete(Record("c"));
    // Its inner callback has to run before its OnComplete, even though the interval is skipped.
    Engine::Sequence::Create()
        .AppendInterval(5.0f)
        .AppendCallback(Record("sequence callback"))
        .OnComplete(Record("sequence"));
    driver.RunFrames(1);

    Engine::Tweens::CompleteAll();
    EXPECT_THAT(events, ElementsAre("a", "b", "c", "sequence callback", "sequence"));
    EXPECT_EQ(b.GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(c.GetTransform().LocalScale().x, 3.0f);
    // The tween made by a completion callback is not completed by the same call.
    EXPECT_TRUE(follower.IsActive());
    // The one left is `follower`. Completing it as well could go on forever if each completion
    // made another tween.
    EXPECT_EQ(Engine::Tweens::RunningCount(), 1u);
    Engine::Tweens::KillAll();
    EXPECT_EQ(Engine::Tweens::RunningCount(), 0u);
}

// Lets a test run code from inside Update, where game scripts would create their tweens.
class TweenStarter : public Engine::Behaviour {
    VELORA_CLASS(TweenStarter, Engine::Behaviour)
public:
    // Set by the test before the first frame. While it is empty, Update does nothing.
    std::function<void()> onFirstUpdate;
    void Update() override {
        // Empties the member first and then calls the action that was taken out of it. The action
        // thus runs once, and it could even set a new one without destroying itself while it runs.
        if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
    }
};

// Update comes before the tween step of a frame, so the first tween gets its full 0.25 s and ends
// in frame 1. Its callback runs within that step, and the tween it makes must wait for the next
// one.
TEST_F(TweenTest, TweensMadeInUpdateMoveThatFrameAndThoseMadeInTweenCallbacksTheNext) {
    Engine::GameObject& second = Engine::GameObject::Create("Second");
    auto& starter = object.AddComponent<TweenStarter>();
    starter.onFirstUpdate = [&] {
        Tween::MoveLocalTo(transform, {1, 0, 0}, 0.25f).OnComplete([&] {
            Tween::MoveLocalTo(second.GetTransform(), {1, 0, 0}, 0.5f);
        });
    };
    driver.RunFrames(1);
    EXPECT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_EQ(second.GetTransform().LocalPosition().x, 0.0f);
    driver.RunFrames(1);
    // One frame of a 0.5 s tween, so half the way. Had it been stepped in the frame that made it,
    // it would already be at 1.
    EXPECT_FLOAT_EQ(second.GetTransform().LocalPosition().x, 0.5f);
}

// Three tweens run side by side: one whose setter throws, one whose callback throws and one
// without trouble. An exception must reach the log and neither leave the frame nor stop the
// others.
TEST_F(TweenTest, FailuresAreLoggedAndEndOnlyWhatFailed) {
    Engine::LogCapture log;
    float value = 0;
    Tween broken = Tween::To([&] { return value; },
                             [&](float v) {
                                 // Frame 1 passes 0.25, which is stored. Frame 2 passes 0.5 and
                                 // throws before the assignment, so `value` stays at 0.25. The
                                 // tween then ends through OnKill.
                                 if (v > 0.3f) throw std::runtime_error("setter broke");
                                 value = v;
                             },
                             1.0f, 1.0f)
                       .OnKill(Record("broken killed"));
    Tween::MoveLocalTo(transform, {1, 0, 0}, 0.25f).OnComplete([] { throw std::runtime_error("callback broke"); });
    Tween healthy = Tween::ScaleTo(transform, 2.0f, 1.0f);
    driver.RunFrames(2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "setter broke"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "callback broke"));
    EXPECT_THAT(events, ElementsAre("broken killed"));
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(broken.IsActive());
    // The move had already applied its end value when its OnComplete threw, so the position
    // stands.
    EXPECT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.5f);
    EXPECT_TRUE(healthy.IsActive());
}

}  // namespace
}  // namespace EngineTest

// Stands outside the namespaces and so names the class in full; the unnamed namespace adds nothing
// to that name.
VELORA_REGISTER_CLASS(EngineTest::TweenStarter)
