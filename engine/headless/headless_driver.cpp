// HeadlessDriver: fixed-step frames and scripted actions.
#include "engine/headless/headless_driver.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/runtime/runtime.h"

namespace Engine {

// Advances a runtime in steps of one fixed frame time. In each step the scheduled actions that are
// due run first, then the every-frame actions, then one runtime frame, so an action can prepare
// what that frame will see. The Run methods loop over this step and differ in what ends them; each
// also gives up once Stopped() holds. Scheduling merely appends to a list that later steps
// consume, and a check is an ordinary scheduled action that records its name on failure. The
// runtime is held by reference and must outlive the driver.
HeadlessDriver::HeadlessDriver(Runtime& runtime, float frameTime) : _runtime(runtime), _frameTime(frameTime) {}

void HeadlessDriver::Step() {
    if (!_scheduled.empty()) RunDueActions();
    for (auto& action : _everyFrame) action();
    _runtime.Frame(_frameTime);
    ++_framesRun;
}

void HeadlessDriver::RunDueActions() {
    const auto& time = _runtime.Time();
    // The number the coming frame will carry: an action for frame 10 runs while frameCount is
    // still 9. A frame number already passed counts as due at the next step.
    const std::int64_t nextFrame = time.frameCount + 1;
    // Due actions run in the order they were scheduled.
    std::vector<std::function<void()>> due;
    std::vector<Scheduled> keep;
    for (auto& s : _scheduled) {
        // The small tolerance keeps rounding in the summed clock from putting off a timed action
        // by a whole frame.
        const bool isDue = s.byTime ? time.time + 1e-9 >= s.when : nextFrame >= static_cast<std::int64_t>(s.when);
        if (isDue) {
            due.push_back(std::move(s.action));
        } else {
            keep.push_back(std::move(s));
        }
    }
    // Stored back before the actions run, because an action may schedule another one. That one
    // lands in the member list, not in the one being walked, and is looked at in the next step at
    // the earliest.
    _scheduled = std::move(keep);
    for (auto& action : due) action();
}

bool HeadlessDriver::Stopped() const { return _runtime.IsShutDown() || Application::IsQuitRequested(); }

void HeadlessDriver::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !Stopped(); ++i) Step();
}

bool HeadlessDriver::RunSeconds(double seconds, std::int64_t maxFrames) {
    const double target = _runtime.Time().time + seconds;
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        // Tested before Stopped(), so a run whose last frame both reached the target and shut down
        // still returns true.
        if (_runtime.Time().time + 1e-9 >= target) return true;
        if (Stopped()) return false;
        Step();
    }
    // The last frame the cap allows may have reached the target, hence one more test after the
    // loop.
    return _runtime.Time().time + 1e-9 >= target;
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (Stopped()) return false;
        Step();
    }
    // The condition is asked once more after the cap; with maxFrames 0 this is its sole
    // evaluation.
    return done();
}

void HeadlessDriver::AtFrame(std::int64_t frame, std::function<void()> action) {
    _scheduled.push_back({false, static_cast<double>(frame), std::move(action)});
}

void HeadlessDriver::AtTime(double gameSeconds, std::function<void()> action) {
    _scheduled.push_back({true, gameSeconds, std::move(action)});
}

void HeadlessDriver::EveryFrame(std::function<void()> action) { _everyFrame.push_back(std::move(action)); }

void HeadlessDriver::CheckAtFrame(std::int64_t frame, std::string name, std::function<bool()> check) {
    // The check runs before its frame, so one at frame 10 sees what frame 9 left behind. If the
    // run ends earlier it is never evaluated and does not appear among the failures.
    AtFrame(frame, [this, name = std::move(name), check = std::move(check)] {
        if (!check()) _failed.push_back(name);
    });
}

}  // namespace Engine
