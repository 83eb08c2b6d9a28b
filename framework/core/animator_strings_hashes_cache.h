// AnimatorStringsHashesCache: the animator's 32-bit hash of parameter and state names.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tessel {

class AnimatorStringsHashesCache {
public:
    // 32-bit FNV-1a over the name's bytes (UTF-8), returned as a signed 32-bit value. The same on every
    // run and every platform, and computable at compile time, so hashes may be kept in constants.
    // Computing it costs less than looking a name up, so nothing is stored.
    [[nodiscard]] static constexpr std::int32_t GetStringHash(std::string_view name) noexcept {
        std::uint32_t hash = 2166136261U;
        for (const char character : name) {
            hash ^= static_cast<std::uint8_t>(character);
            hash *= 16777619U;
        }
        return static_cast<std::int32_t>(hash);
    }
};

}  // namespace Tessel
