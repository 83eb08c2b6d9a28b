// PointerButton: the mouse buttons; the primary one is also driven by the first touch.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

enum class PointerButton : std::uint8_t { Primary, Secondary, Middle };

inline constexpr std::size_t kPointerButtonCount = 3;

}  // namespace Engine
