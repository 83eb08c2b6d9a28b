// Time facade over the current runtime.
#include "engine/time/time.h"

#include <algorithm>

#include "engine/runtime/runtime.h"

namespace Engine {

// Reads the current runtime's clocks afresh on each call and keeps no state, so the values follow
// whichever runtime is current. The time scale is the one value that can be set here.
float Time::DeltaTime() { return Runtime::Current().Time().deltaTime; }
float Time::UnscaledDeltaTime() { return Runtime::Current().Time().unscaledDeltaTime; }
double Time::CurrentTime() { return Runtime::Current().Time().time; }
double Time::UnscaledTime() { return Runtime::Current().Time().unscaledTime; }
double Time::RealtimeSinceStartup() { return Runtime::Current().Time().realtimeSinceStartup; }
float Time::TimeScale() { return Runtime::Current().Time().timeScale; }
// A scale of -2 becomes 0; NaN does too, because its comparison fails and `std::max` then returns
// its first argument.
void Time::SetTimeScale(float value) { Runtime::Current().Time().timeScale = std::max(0.0f, value); }
float Time::FixedDeltaTime() { return Runtime::Current().Time().fixedDeltaTime; }
std::int64_t Time::FrameCount() { return Runtime::Current().Time().frameCount; }
float Time::MaximumDeltaTime() { return Runtime::Current().Time().maximumDeltaTime; }

}  // namespace Engine
