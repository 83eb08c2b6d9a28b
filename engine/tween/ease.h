// Ease: the easing curves a tween can follow from its start value to its end value.
#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// Values are stable (authored data may store them).
enum class Ease : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InBack = 7,
    OutBack = 8,
    OutElastic = 9,
    OutBounce = 10,
};

// The eased progress for a linear progress `t` in [0, 1]: 0 at 0 and exactly 1 at 1. Back and elastic
// curves overshoot 1 on the way (values are not clamped, so a scale may briefly exceed its end value).
[[nodiscard]] float EvaluateEase(Ease ease, float t);

// "OutBack" etc.; "Unknown" for a value outside the enumeration.
[[nodiscard]] std::string_view EaseName(Ease ease);

}  // namespace Engine
