// The routine contract: start, every wait kind, time scale, end of frame, ownership and stopping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

#include "hook_recorder.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Routine;
using ::testing::ElementsAre;

// Steps coroutines through 0.1 s headless frames and checks in which frame each kind of wait lets
// them go on. The routines are owned by a bare behaviour on one object and report through the
// shared journal or through pointers to the test's variables. Starting a routine runs it up to its
// first wait; after that the frames move it on until it ends, fails, is stopped or loses its
// owner.
class Host : public Engine::Behaviour {
    VELORA_CLASS(Host, Engine::Behaviour)
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // The host gets one frame before the test body starts a routine. This frame also counts in
        // FrameCount, which the WaitUntil test relies on.
        driver.RunFrames(1);
    }
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
    // Created by member initializers, which run in declaration order, so the runtime above already
    // exists.
    GameObject& object = GameObject::Create("Host");
    Host& host = object.AddComponent<Host>();
};

// The name is taken by value so that the coroutine keeps its own copy across waits; a reference to
// the caller's temporary would dangle after the first one.
Routine Steps(std::string name) {
    Journal().push_back(name + ":1");
    co_await Engine::WaitForNextFrame{};
    Journal().push_back(name + ":2");
    co_await Engine::WaitForNextFrame{};
    Journal().push_back(name + ":3");
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    host.StartRoutine(Steps("r"));
    // The first entry is there before any frame has run, because StartRoutine itself runs the body
    // up to the first wait.
    EXPECT_THAT(Journal(), ElementsAre("r:1"));
    driver.RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("r:1", "r:2"));
    driver.RunFrames(5);
    EXPECT_THAT(Journal(), ElementsAre("r:1", "r:2", "r:3"));
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

Routine Timed(double* scaledAt, double* realAt) {
    co_await Engine::WaitForSeconds(1.0f);
    *scaledAt = Engine::Time::CurrentTime();
    co_await Engine::WaitForSecondsRealtime(0.5f);
    *realAt = Engine::Time::UnscaledTime();
}

TEST_F(RoutineTest, SecondsWaitsResumeAtTheFirstFrameThatReachesThem) {
    double scaledAt = -1;
    double realAt = -1;
    const double start = Engine::Time::CurrentTime();
    host.StartRoutine(Timed(&scaledAt, &realAt));
    // Nine frames of 0.1 s reach only 0.9 s, so the value is still the -1 it started with. The
    // tenth frame reaches 1.0 s.
    driver.RunFrames(9);
    EXPECT_EQ(scaledAt, -1);
    driver.RunFrames(1);
    EXPECT_NEAR(scaledAt - start, 1.0, 1e-6);
    driver.RunFrames(5);
    // The real-time wait begins in the frame that ended the first one, and five frames give 0.5 s.
    // Subtracting across the two clocks works only because both have advanced equally at time
    // scale 1.
    EXPECT_NEAR(realAt - scaledAt, 0.5, 1e-6);
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroAndRealWaitsDoNot) {
    int scaled = 0;
    int real = 0;
    // The counter is a parameter and not a capture: parameters are copied into the coroutine,
    // while captures would stay in the lambda object.
    auto scaledLoop = [](int* n) -> Routine {
        for (;;) {
            co_await Engine::WaitForSeconds(0.1f);
            ++*n;
        }
    };
    auto realLoop = [](int* n) -> Routine {
        for (;;) {
            co_await Engine::WaitForSecondsRealtime(0.1f);
            ++*n;
        }
    };
    host.StartRoutine(scaledLoop(&scaled));
    host.StartRoutine(realLoop(&real));
    // Set after both loops have made their first wait, so a wait already under way is held up as
    // well.
    Engine::Time::SetTimeScale(0.0f);
    driver.RunFrames(10);
    EXPECT_EQ(scaled, 0);
    // Ten frames of 0.1 s real time give ten resumes, one per frame, while the scaled clock stands
    // still.
    EXPECT_EQ(real, 10);
    Engine::Time::SetTimeScale(1.0f);
    driver.RunFrames(3);
    EXPECT_EQ(scaled, 3);
}

TEST_F(RoutineTest, FrameTimeIsCappedAndPhysicsStepsFollowScaledTime) {
    int steps = 0;
    auto fixedLoop = [](int* n) -> Routine {
        for (;;) {
            // The loop waits again in each step, so the counter rises once per physics step, also
            // when one frame holds several.
            co_await Engine::WaitForFixedUpdate{};
            ++*n;
        }
    };
    host.StartRoutine(fixedLoop(&steps));
    driver.SetFrameTime(5.0f);
    driver.RunFrames(1);
    // The 5 s frame is cut to 1/3 s. Dividing by 0.02 s gives 16.67, so 16 whole steps run and
    // about 0.013 s is left over.
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(steps, 16) << "one third of a second holds 16 steps of 0.02 s";
    Engine::Time::SetTimeScale(0.0f);
    driver.RunFrames(3);
    EXPECT_EQ(steps, 16) << "no physics steps while paused";
}

Routine EndOfFrameChain(int* passes) {
    for (;;) {
        // From the second pass on, this wait is made while the end of a frame is being handled. It
        // must count for the next frame, or the loop would never leave the current one.
        co_await Engine::WaitForEndOfFrame{};
        ++*passes;
    }
}

TEST_F(RoutineTest, AnEndOfFrameWaitMadeAtTheEndOfAFrameResumesAtTheEndOfTheNext) {
    int passes = 0;
    host.StartRoutine(EndOfFrameChain(&passes));
    EXPECT_EQ(passes, 0);
    driver.RunFrames(1);
    EXPECT_EQ(passes, 1);
    driver.RunFrames(3);
    // One pass from the first frame and three from these make 4.
    EXPECT_EQ(passes, 4);
}

// Resumes at the end of the frame, after every update of that frame.
class EndOfFrameObserver : public Engine::Behaviour {
    VELORA_CLASS(EndOfFrameObserver, Engine::Behaviour)

public:
    void Update() override { Journal().push_back("update"); }
    // Starting the routine here writes "start" at once, ahead of this object's first Update.
    void Start() override { StartRoutine(Watch()); }
    Routine Watch() {
        Journal().push_back("start");
        co_await Engine::WaitForEndOfFrame{};
        Journal().push_back("end of frame");
        co_await Engine::WaitForNextFrame{};
        Journal().push_back("next frame");
    }
};

TEST_F(RoutineTest, EndOfFrameComesAfterTheUpdatesAndNextFrameAfterTheNextUpdates) {
    GameObject::Create("Observer").AddComponent<EndOfFrameObserver>();
    driver.RunFrames(2);
    // The first frame writes the first three entries. The last wait is made at the end of that
    // frame, so it resumes only after the second frame's update.
    EXPECT_THAT(Journal(), ElementsAre("start", "update", "end of frame", "update", "next frame"));
}

TEST_F(RoutineTest, DeactivatingTheOwnerKillsItsRoutinesAndDisablingDoesNot) {
    host.StartRoutine(Steps("kept"));
    // Disabling the behaviour leaves the routine running, and "kept:2" still arrives.
    host.SetEnabled(false);
    driver.RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("kept:1", "kept:2"));
    host.SetEnabled(true);
    object.SetActive(false);
    driver.RunFrames(3);
    // Activating the object again does not revive the routine: "kept:3" stays absent and no
    // routine is left.
    object.SetActive(true);
    driver.RunFrames(3);
    EXPECT_THAT(Journal(), ElementsAre("kept:1", "kept:2"));
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerFailsWithALogLine) {
    Engine::LogCapture capture;
    object.SetActive(false);
    auto handle = host.StartRoutine(Steps("never"));
    EXPECT_FALSE(handle.IsRunning());
    // Steps writes its first entry as soon as it runs, so an empty journal shows that creating the
    // routine object does not start its body.
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(RoutineTest, StoppingByHandleIsHarmlessOnceTheRoutineEnded) {
    auto handle = host.StartRoutine(Steps("s"));
    host.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    // Stopping a handle that has already been stopped, or an empty one as on the next line,
    // changes nothing.
    host.StopRoutine(handle);
    host.StopRoutine(Engine::RoutineHandle{});
    driver.RunFrames(3);
    EXPECT_THAT(Journal(), ElementsAre("s:1"));
}

Routine Outer(Engine::Behaviour* owner) {
    Journal().push_back("outer:begin");
    // The awaited routine starts within the same step, so "inner:1" follows "outer:begin" without
    // a frame between them.
    co_await Steps("inner");
    Journal().push_back("outer:after-inner");
    // Unlike the inner one, this routine is started on the owner by itself, and the outer one
    // waits on its handle.
    auto handle = owner->StartRoutine(Steps("side"));
    co_await handle;
    Journal().push_back("outer:after-side");
    co_await Engine::WaitUntil([] { return Engine::Time::FrameCount() >= 8; });
    Journal().push_back("outer:condition");
}

TEST_F(RoutineTest, AwaitingARoutineOrAHandleResumesWhenItEnds) {
    host.StartRoutine(Outer(&host));
    // With the SetUp frame these six make 7, one short of the 8 that the condition asks for; the
    // next frame meets it.
    driver.RunFrames(6);
    EXPECT_EQ(Journal().back(), "outer:after-side");
    driver.RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("outer:begin", "inner:1", "inner:2", "inner:3", "outer:after-inner", "side:1",
                                       "side:2", "side:3", "outer:after-side", "outer:condition"));
}

TEST_F(RoutineTest, StoppingARoutineAlsoStopsTheRoutineItAwaits) {
    auto handle = host.StartRoutine(Outer(&host));
    // Only the outer handle is stopped, while the outer routine is waiting on the inner one. That
    // "inner:2" never appears shows the stop passes down.
    host.StopRoutine(handle);
    driver.RunFrames(5);
    EXPECT_THAT(Journal(), ElementsAre("outer:begin", "inner:1"));
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

Routine SelfDeactivating(GameObject* object) {
    Journal().push_back("before");
    // This runs inside StartRoutine, in the routine's own first step. The step carries on to its
    // next wait and the routine ends there.
    object->SetActive(false);
    Journal().push_back("rest of step");
    co_await Engine::WaitForNextFrame{};
    Journal().push_back("never");
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnerFinishesItsStepAndEnds) {
    host.StartRoutine(SelfDeactivating(&object));
    // The owner is active again before any frame runs, so the missing last entry means the routine
    // ended and was not merely held back.
    object.SetActive(true);
    driver.RunFrames(3);
    EXPECT_THAT(Journal(), ElementsAre("before", "rest of step"));
}

Routine Failing() {
    // Waiting first moves the exception into a frame, away from the StartRoutine call.
    co_await Engine::WaitForNextFrame{};
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AFailureEndsOnlyThatRoutineAndIsLogged) {
    Engine::LogCapture capture;
    host.StartRoutine(Failing());
    host.StartRoutine(Steps("ok"));
    driver.RunFrames(3);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "routine broke"));
    EXPECT_THAT(Journal(), ElementsAre("ok:1", "ok:2", "ok:3"));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    host.StartRoutine(Steps("d"));
    Engine::Runtime::Current().Destroy(object);
    driver.RunFrames(3);
    // Destruction is deferred to the destroy point of the frame, so the routine still gets one
    // more step and writes "d:2" before its owner goes.
    EXPECT_THAT(Journal(), ElementsAre("d:1", "d:2"));
}

}  // namespace
}  // namespace EngineTest

VELORA_REGISTER_CLASS(EngineTest::Host)
VELORA_REGISTER_CLASS(EngineTest::EndOfFrameObserver)
