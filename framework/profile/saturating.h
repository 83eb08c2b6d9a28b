// SaturatingInt32: the one conversion of saved floats into integers, indices and counts.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tessel {

// Truncates toward zero into the 32-bit range: NaN gives 0, values beyond the range give its ends. Every
// value read from a profile that feeds an integer or an index goes through here, so that no file can
// cause an undefined conversion.
[[nodiscard]] inline std::int32_t SaturatingInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// A volume as it is applied: clamped to [0, 1], NaN as 0.
[[nodiscard]] inline float ClampedVolume(float volume) {
    if (std::isnan(volume)) return 0.0f;
    return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

}  // namespace Tessel
