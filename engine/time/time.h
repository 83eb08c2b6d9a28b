// Time: class-wide access to the current runtime's clocks and the global time scale.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
public:
    // Scaled frame time in seconds (inside a physics step: the fixed step).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // The scaled game clock, in seconds since start.
    static double CurrentTime();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    // Sets the global time scale (0 pauses scaled waits, physics steps and animators).
    static void SetTimeScale(float value);
    static float FixedDeltaTime();
    static std::int64_t FrameCount();
    static float MaximumDeltaTime();
};

}  // namespace Engine
