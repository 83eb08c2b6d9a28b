// EquipPart: the equipment slots of a profile, saved as their 32-bit values.
#pragma once

#include <cstdint>

namespace Velora {

enum class EquipPart : std::int32_t { Helmet = 0, RightHand = 1, LeftHand = 2, Body = 3, Legs = 4 };

}  // namespace Velora
