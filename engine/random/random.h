// Random: the engine's one seedable random generator, identical on every platform for a given seed.
#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// Class-wide functions over one xoshiro128** generator. The integer and float mappings are our own
// (no std:: distributions, whose results differ between standard libraries), so a seed replays the same
// sequence everywhere. Seeded from the clock until InitState is called. Main thread only.
class Random {
public:
    // The complete generator state, for saving and restoring a sequence.
    struct State {
        std::array<std::uint32_t, 4> words{};
        friend bool operator==(const State&, const State&) = default;
    };

    Random() = delete;

    // Restarts the sequence from a seed.
    static void InitState(std::uint64_t seed);

    [[nodiscard]] static State GetState();
    // An all-zero state (the one state the generator cannot leave) is replaced by the state of seed 0.
    static void SetState(const State& state);

    // Uniform in [a, b): b itself is never returned. Returns a when b <= a.
    [[nodiscard]] static int Range(int a, int b);
    // Uniform in [a, b], both ends included; a > b is allowed and gives a value in [b, a].
    [[nodiscard]] static float Range(float a, float b);
    // Uniform in [0, 1], both ends included: one of the 2^24 evenly spaced values k / (2^24 - 1).
    [[nodiscard]] static float Value();
    // The next raw 32-bit output of the generator.
    [[nodiscard]] static std::uint32_t NextUInt32();
};

}  // namespace Engine
