// HeadlessDriver: runs the engine without a window in fixed frame steps, with scripted actions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// Steps a runtime frame by frame with a fixed frame time, as fast as the CPU allows, until the run is
// shut down or the application asks to quit. Actions
// (input, orders, checks) can be scheduled at a frame number or at a game time; they run before
// the frame in which they fall due.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Runtime& runtime, float frameTime = 1.0f / 60.0f);

    void SetFrameTime(float seconds) { _frameTime = seconds; }
    [[nodiscard]] float FrameTime() const { return _frameTime; }

    // Runs `count` frames.
    void RunFrames(std::int64_t count);
    // Runs until the scaled game clock has advanced by `seconds` (or `maxFrames` frames have run,
    // so a time scale of 0 cannot hang the caller). Returns false when it stopped on the frame cap.
    bool RunSeconds(double seconds, std::int64_t maxFrames = 1'000'000);
    // Runs until `done` is true (checked before each frame), at most `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& done, std::int64_t maxFrames = 1'000'000);

    // Scripted actions. Frame numbers count frames run by the runtime (Time::FrameCount()).
    void AtFrame(std::int64_t frame, std::function<void()> action);
    void AtTime(double gameSeconds, std::function<void()> action);
    void EveryFrame(std::function<void()> action);
    // A named check, evaluated when due; failures are collected, not thrown.
    void CheckAtFrame(std::int64_t frame, std::string name, std::function<bool()> check);
    [[nodiscard]] const std::vector<std::string>& FailedChecks() const { return _failed; }

    [[nodiscard]] std::int64_t FramesRun() const { return _framesRun; }

private:
    struct Scheduled {
        bool byTime;
        double when;
        std::function<void()> action;
    };

    void Step();
    void RunDueActions();
    [[nodiscard]] bool Stopped() const;

    Runtime& _runtime;
    float _frameTime;
    std::int64_t _framesRun = 0;
    std::vector<Scheduled> _scheduled;
    std::vector<std::function<void()>> _everyFrame;
    std::vector<std::string> _failed;
};

}  // namespace Engine
