// EndState: what a headless play came to — time, result, stars, stock, objects — and its replay hash.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Velora {

class PlaySession;

struct EndState {
    struct StockEntry {
        std::string resource;
        double count = 0.0;
    };
    struct ObjectEntry {
        std::string name;
        std::string state;
        double x = 0.0;
        double y = 0.0;
    };

    std::string levelScene;
    std::int64_t frames = 0;
    double levelTime = 0.0;
    bool complete = false;
    // Stars the level time earns on easy, normal and hard (LevelResultCalculator's arithmetic); all 0 while
    // the level is not complete.
    std::array<std::int32_t, 3> stars{};
    // The level's stock, in stock order.
    std::vector<StockEntry> stock;
    // Every enabled level object, ordered by name, then state, then position.
    std::vector<ObjectEntry> objects;

    // Reads the session's level now.
    [[nodiscard]] static EndState Capture(const PlaySession& session);

    // The text the hash is taken over: one line per fact, numbers as integers — the frame count, the level
    // time in whole 1/60 s frames, each stock count and each object position in thousandths (rounded half
    // away from zero) — so that equal plays give equal text on every platform.
    [[nodiscard]] std::string CanonicalText() const;
    // FNV-1a 64 of the canonical text.
    [[nodiscard]] std::uint64_t Hash() const;
    // The hash as 16 lower-case hexadecimal digits.
    [[nodiscard]] std::string HashText() const;

    // The report for people: time, result, stars, stock, objects, then `beforeHash` (lines the caller adds), then
    // "End-state hash: <16 hex digits>" as the last line.
    void Print(std::ostream& out, std::string_view beforeHash = {}) const;
};

// FNV-1a, 64 bits.
[[nodiscard]] std::uint64_t Fnv1a64(std::string_view text);

}  // namespace Velora
