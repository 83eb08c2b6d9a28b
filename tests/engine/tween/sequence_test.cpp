// Sequences: placement on the timeline, order of parts and callbacks, values across parts, endings.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/tween/tweens.h"

#include "tween_fixture.h"

namespace EngineTest {
namespace {

using Engine::Sequence;
using Engine::Tween;
using ::testing::ElementsAre;

// Adds one shared timeline to the tween fixture. Its parts overlap and meet at the same instants,
// so a wrong order or placement shows up in the log.
class SequenceTest : public TweenTest {
protected:
    // A timeline using every way of placing a part:
    //   0     callback c0 (inserted)
    //   0–0.5 A (appended)        0–0.25 B (joined with A)
    //   0.5–0.75 interval         0.25–0.75 C (inserted; ends with the interval)
    //   0.75  callback c1 (appended)   0.75–1.0 D (joined with c1)   1.0 callback c2 (appended)
    Sequence BuildTimeline(std::vector<std::string>& log) {
        // `done` builds callbacks that keep a reference to `log` and a copy of the name pointer.
        // The caller's log therefore has to outlive the sequence, and the names have to be string
        // literals.
        Engine::Transform& t = transform;
        auto done = [&log](const char* name) { return [&log, name] { log.emplace_back(name); }; };
        // Append places a part at the current end, Join at the start of the part appended last. D
        // joins c1, which has no length, so it starts at 0.75 and pushes the end to 1.0, where c2
        // lands. C is inserted and ends at 0.75, so it leaves the end alone.
        return Sequence::Create()
            .InsertCallback(0.0f, done("c0"))
            .Append(Tween::MoveLocalTo(t, {1, 0, 0}, 0.5f).OnComplete(done("A")))
            .Join(Tween::ScaleTo(t, 2.0f, 0.25f).OnComplete(done("B")))
            .AppendInterval(0.25f)
            .AppendCallback(done("c1"))
            .Join(Tween::ScaleTo(t, 1.0f, 0.25f).OnComplete(done("D")))
            .Insert(0.25f, Tween::RotateZTo(t, 90.0f, 0.5f).OnComplete(done("C")))
            .AppendCallback(done("c2"))
            .OnComplete(done("sequence"));
    }
};

// Two ties are settled here: at 0.75 s C completes before c1 runs, and at 1.0 s D completes before
// c2. The sequence's own OnComplete comes last.
TEST_F(SequenceTest, PartsAndCallbacksRunInTimelineOrderWhateverTheStepSize) {
    const std::vector<std::string> expected = {"c0", "B", "A", "C", "c1", "D", "c2", "sequence"};
    // Steps that land on the boundaries and one that doesn't. With a third of a second, the frame
    // after 0.667 s has to run C, c1, D and c2 together and still keep their order.
    const float frameTimes[] = {0.05f, 0.25f, 1.0f / 3.0f};
    for (float frameTime : frameTimes) {
        std::vector<std::string> log;
        Sequence sequence = BuildTimeline(log);
        EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
        driver.SetFrameTime(frameTime);
        // The limit of 100 frames keeps a sequence that never ends from hanging the test; the log
        // comparison would then fail instead.
        driver.RunUntil([&] { return !sequence.IsActive(); }, 100);
        EXPECT_EQ(log, expected) << "frames of " << frameTime << " s";
        EXPECT_EQ(transform.LocalPosition().x, 1.0f);
        EXPECT_EQ(transform.LocalScale().x, 1.0f);
        // Puts back what the timeline moved, so that the next step size starts from the same pose.
        // The scale needs no reset, since D has already brought it back to 1.
        transform.SetLocalPosition({});
        transform.SetLocalRotation({});
    }
    std::vector<std::string> log;
    BuildTimeline(log).Complete();  // before it ever stepped: everything at once, in order
    EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, EachPartRunsInItsWindowOfTheTimeline) {
    driver.SetFrameTime(0.05f);
    std::vector<std::string> log;
    Sequence sequence = BuildTimeline(log);
    std::vector<std::string> frames;
    // Stamps each new log entry with the current frame. The loop catches up on several entries at
    // once, such as C and c1 in frame 15. "sequence" gets no stamp, because OnComplete adds it
    // after the last OnUpdate.
    sequence.OnUpdate([&] {
        while (frames.size() < log.size()) {
            frames.push_back(log[frames.size()] + "@" + std::to_string(Engine::Time::FrameCount()));
        }
    });
    // The timeline is over after 20 frames; the other 5 show that nothing runs again.
    driver.RunFrames(25);
    // Frames of 0.05 s: 0.25 s is frame 5, 0.5 s frame 10, 0.75 s frame 15, 1 s frame 20.
    EXPECT_THAT(frames, ElementsAre("c0@1", "B@5", "A@10", "C@15", "c1@15", "D@20", "c2@20"));
}

TEST_F(SequenceTest, APartStartsFromTheValueThePreviousPartLeftEvenWithinOneFrame) {
    // Up to 1.5 in 0.2 s and back to 1 in 0.2 s, with a move up by 2 over the whole 0.4 s.
    Sequence::Create()
        .Append(Tween::ScaleTo(transform, 1.5f, 0.2f))
        .Append(Tween::ScaleTo(transform, 1.0f, 0.2f))
        .Insert(0.0f, Tween::MoveYBy(transform, 2.0f, 0.4f));
    // One frame of 0.3 s finishes the first part at 0.2 s and spends the remaining 0.1 s on the
    // second. That part must start from 1.5, giving 1.25; had it read the scale from before the
    // frame, it would go from 1 to 1 and show 1. The move is at 0.3 / 0.4 of 2, so 1.5.
    driver.SetFrameTime(0.3f);
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.25f);  // halfway back from 1.5
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 1.5f);
    // Now 0.6 s have passed, beyond the end at 0.4 s. The surplus is dropped and both values are
    // exact.
    driver.RunFrames(1);
    EXPECT_EQ(transform.LocalScale().x, 1.0f);
    EXPECT_EQ(transform.LocalPosition().y, 2.0f);
}

// ScaleTo keeps the start value of its first cycle. If it read the scale again at the second
// cycle, it would go from 2 to 2 and the third frame would show 2 instead of 1.5.
TEST_F(SequenceTest, LoopsReplayPartsAndCallbacksFromTheSameStart) {
    std::vector<float> scales;
    Sequence::Create()
        .Append(Tween::ScaleTo(transform, 2.0f, 0.5f))
        .AppendCallback([&] { events.push_back("cycle end"); })
        .SetLoops(2)
        .OnComplete(Record("done"));
    // Two cycles of 0.5 s take four frames. The fifth shows that the final value stays and that no
    // third cycle begins.
    for (int i = 0; i < 5; ++i) {
        driver.RunFrames(1);
        scales.push_back(transform.LocalScale().x);
    }
    EXPECT_THAT(scales, ElementsAre(1.5f, 2.0f, 1.5f, 2.0f, 2.0f));
    EXPECT_THAT(events, ElementsAre("cycle end", "cycle end", "done"));
}

// An outer cycle is interval, inner sequence and move, 0.25 s each, so three frames. The inner
// part ends in frames 2 and 5 and runs its own OnComplete in both cycles, while the outer
// OnComplete runs once, in frame 6.
TEST_F(SequenceTest, ASequenceNestsInAnotherAndReplaysWithIt) {
    Sequence inner = Sequence::Create()
                         .Append(Tween::ScaleTo(transform, 2.0f, 0.25f))
                         .AppendCallback(RecordFrame("inner"))
                         .OnComplete(RecordFrame("inner done"));
    Sequence::Create()
        .AppendInterval(0.25f)
        .Append(inner)
        .Append(Tween::MoveBy(transform, {1, 0, 0}, 0.25f))
        .SetLoops(2)
        .OnComplete(RecordFrame("outer done"));
    // The inner handle still answers for its own length after it became a part.
    EXPECT_FLOAT_EQ(inner.Duration(), 0.25f);
    driver.RunFrames(8);
    EXPECT_THAT(events, ElementsAre("inner@2", "inner done@2", "inner@5", "inner done@5", "outer done@6"));
    EXPECT_EQ(transform.LocalScale().x, 2.0f);
    EXPECT_EQ(transform.LocalPosition().x, 1.0f);  // each cycle moves from the same start
}

TEST_F(SequenceTest, KillEndsTheUnfinishedPartsWithTheirOnKill) {
    Sequence sequence = Sequence::Create()
                            .Append(Tween::ScaleTo(transform, 2.0f, 0.25f).OnKill(Record("first killed")))
                            .Append(Tween::MoveLocalTo(transform, {1, 0, 0}, 0.5f).OnKill(Record("second killed")))
                            .OnComplete(Record("sequence done"))
                            .OnKill(Record("sequence killed"));
    driver.RunFrames(2);
    sequence.Kill();
    EXPECT_THAT(events, ElementsAre("second killed", "sequence killed"));
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.5f);
}

// The first part animates another object, which survives, so the kill can only come from the
// target of the last part. That part never started, yet its OnKill still runs.
TEST_F(SequenceTest, ATargetDestroyedByACallbackKillsTheSequenceBeforeItsPartTouchesIt) {
    Engine::GameObject& other = Engine::GameObject::Create("Other");
    Sequence sequence = Sequence::Create()
                            .Append(Tween::ScaleTo(other.GetTransform(), 2.0f, 0.25f))
                            .AppendCallback([&] { Engine::DestroyImmediate(object); })
                            .Append(Tween::MoveLocalTo(transform, {1, 0, 0}, 0.5f).OnKill(Record("move killed")))
                            .OnKill(Record("sequence killed"))
                            .OnComplete(Record("sequence done"));
    driver.RunFrames(2);  // the second frame crosses the callback and would start the move
    // The fixture's `object` and `transform` refer to a destroyed object from here on, so the
    // checks use only the events, the handle and the running count.
    EXPECT_THAT(events, ElementsAre("move killed", "sequence killed"));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Engine::Tweens::RunningCount(), 0u);
}

TEST_F(SequenceTest, ControlsFromItsOwnCallbacksTakeEffectSafely) {
    // Declared before it is assigned, so that the callback captures a variable that holds the
    // finished handle by the time it runs.
    Sequence sequence;
    sequence = Sequence::Create()
                   .Append(Tween::ScaleTo(transform, 2.0f, 0.25f).OnComplete([&] {
                       sequence.Complete();  // inside the sequence's own step: done when the step returns
                       events.emplace_back("first");
                   }))
                   .Append(Tween::MoveLocalTo(transform, {1, 0, 0}, 1.0f).OnComplete(Record("second")))
                   .AppendCallback(Record("callback"))
                   .OnComplete(Record("sequence"));
    // This frame covers 0.25 s of a timeline of 1.25 s. Everything after "first" comes from the
    // deferred Complete, which still runs the later parts and callbacks in order.
    driver.RunFrames(1);
    EXPECT_THAT(events, ElementsAre("first", "second", "callback", "sequence"));
    EXPECT_EQ(transform.LocalPosition().x, 1.0f);

    events.clear();
    // The scale is 2 by now. One frame takes it a quarter of the way to 5, which is 2.75, and
    // OnUpdate then kills the tween. Later frames must neither move it nor run OnKill again.
    Tween self;
    self = Tween::ScaleTo(transform, 5.0f, 1.0f).OnUpdate([&] { self.Kill(); }).OnKill(Record("killed itself"));
    driver.RunFrames(3);
    EXPECT_THAT(events, ElementsAre("killed itself"));
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 2.75f);
}

TEST_F(SequenceTest, PartsAreControlledThroughTheirSequenceAndMisuseIsRefused) {
    Engine::LogCapture log;
    Tween part = Tween::ScaleTo(transform, 2.0f, 1.0f);
    Sequence sequence = Sequence::Create().Append(part);
    // A part has no life of its own: both calls are refused with an error and change nothing. The
    // scale of 1.25 at the end proves it, as the part went on playing through its sequence.
    part.Kill();
    part.Pause();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "part of a sequence"));
    EXPECT_TRUE(part.IsActive());

    Sequence other = Sequence::Create().AppendInterval(5.0f);
    other.Append(part);   // already in a sequence
    other.Append(other);  // itself
    Tween started = Tween::MoveLocalTo(transform, {1, 0, 0}, 1.0f);
    driver.RunFrames(1);
    other.Append(started);                                   // started on its own
    sequence.Append(Tween::MoveYBy(transform, 1.0f, 1.0f));  // the sequence has started
    // Refused parts leave the durations as they were, and `started` goes on running on its own.
    // The six errors are Kill, Pause and the four refused calls of Append.
    EXPECT_FLOAT_EQ(other.Duration(), 5.0f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_TRUE(started.IsActive());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 6u);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.25f);
}

}  // namespace
}  // namespace EngineTest
