// Random: xoshiro128** seeded through splitmix64, with integer and float mappings of our own.
#include "engine/random/random.h"

#include <chrono>
#include <cmath>

namespace Engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

Random::State StateFromSeed(std::uint64_t seed) {
    Random::State state;
    std::uint64_t mixer = seed;
    const std::uint64_t first = SplitMix64(mixer);
    const std::uint64_t second = SplitMix64(mixer);
    state.words = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first >> 32U),
                   static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second >> 32U)};
    if (state.words == std::array<std::uint32_t, 4>{}) {
        state.words[0] = 1;
    }
    return state;
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

Random::State& Current() {
    static Random::State state = StateFromSeed(ClockSeed());
    return state;
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << static_cast<unsigned>(k)) | (x >> static_cast<unsigned>(32 - k));
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Current() = StateFromSeed(seed); }

Random::State Random::GetState() { return Current(); }

void Random::SetState(const State& state) {
    Current() = state.words == std::array<std::uint32_t, 4>{} ? StateFromSeed(0) : state;
}

std::uint32_t Random::NextUInt32() {
    auto& s = Current().words;
    const std::uint32_t result = RotateLeft(s[1] * 5U, 7) * 9U;
    const std::uint32_t t = s[1] << 9U;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Lemire's multiply-and-reject: unbiased, and every step is exact integer arithmetic.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0U - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(product >> 32U));
}

float Random::Value() {
    // 24 random bits fit a float exactly; dividing by 2^24 - 1 reaches both 0 and 1.
    constexpr float kLargest = 16777215.0F;
    return static_cast<float>(NextUInt32() >> 8U) / kLargest;
}

float Random::Range(float a, float b) {
    const float t = Value();
    // One fused multiply-add in double is rounded once by IEEE rules on every platform, so the result does
    // not depend on whether a compiler contracts a * b + c; the clamp keeps rounding inside [a, b].
    const double low = a;
    const double high = b;
    const auto value = static_cast<float>(std::fma(high - low, static_cast<double>(t), low));
    const float lowest = a < b ? a : b;
    const float highest = a < b ? b : a;
    return value < lowest ? lowest : (value > highest ? highest : value);
}

}  // namespace Engine
