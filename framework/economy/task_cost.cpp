// TaskCost: the modified copy and the availability test against the running level's stock.
#include "framework/economy/task_cost.h"

#include <cmath>
#include <limits>

#include "framework/level/level.h"

namespace Tessel {

namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode), saturated; NaN gives 0.
std::int32_t RoundHalfToEven(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace

TaskCost::TaskCost(const TaskCost& other, float costModifier)
    : _resource(other._resource),
      _resourceCount(RoundHalfToEven(static_cast<float>(other._resourceCount) * costModifier)) {}

bool TaskCost::IsAvailable() const {
    Level* level = Level::Instance();
    const float current = level != nullptr && _resource ? level->GetResourceCount(_resource.Get()) : 0.0f;
    return current >= static_cast<float>(_resourceCount);
}

}  // namespace Tessel
