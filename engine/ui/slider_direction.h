// SliderDirection: which way the value of a slider or scroll bar grows, and the axis helpers both use.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Engine {

enum class SliderDirection : std::int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
VELORA_ENUM_MEMBERS(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// 0 for the horizontal directions, 1 for the vertical ones.
[[nodiscard]] inline int SliderAxis(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
// Whether the value grows towards the left or the bottom (right-to-left, top-to-bottom): the position along
// the axis, measured from the bottom-left, is then 1 − the normalized value.
[[nodiscard]] inline bool SliderReversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

}  // namespace Engine
