// TimeState: the clocks of one runtime (scaled and real), advanced once per frame.
#pragma once

#include <cstdint>

namespace Engine {

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled frame time (the fixed step inside physics steps)
    float unscaledDeltaTime = 0.0f;  // real frame time, capped like the scaled one
    double time = 0.0;               // scaled clock
    double unscaledTime = 0.0;       // real clock, capped per frame
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace Engine
