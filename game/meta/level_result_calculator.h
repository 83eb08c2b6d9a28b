// LevelResultCalculator: the stars of a won level, its stored result and the star money it pays.
#pragma once

#include <cstdint>

namespace Velora {

// Stateless. CalculateStarsCount is called once per won level by the game's level: it reads the level
// time, the difficulty and the configuration's star times, records the result in the active profile (in
// memory; it reaches the file at the next save point) and pays the rewards.
//
// Stars: easy 3 always; normal 5 below the developer time, else 3 minus one for each of the three-, two- and
// one-star times exceeded (a time equal to a limit still earns it); hard 5 below the developer time, else 4
// below the four-star time, else 0. "Below" is strict. Difficulties other than easy and hard follow the
// normal rules.
//
// Rewards: 5 stars add one extra star, every time; a result better than the stored one stores the new count
// and pays the difference in stars up to the third (improving 4 to 5 pays nothing). On hard a time below the
// four-star time counts one more hard level.
class LevelResultCalculator {
public:
    static constexpr std::int32_t kEasy = 0;
    static constexpr std::int32_t kNormal = 1;
    static constexpr std::int32_t kHard = 2;

    // The authored time limits of a level, in seconds.
    struct StarTimes {
        float developerTime = 0.0f;
        float threeStarsTime = 0.0f;
        float twoStarsTime = 0.0f;
        float oneStarTime = 0.0f;
        float fourStarsTime = 0.0f;
    };

    LevelResultCalculator() = delete;

    // Computes the stars of the running level, records the result under the active scene's name and gives the
    // rewards; returns the star count (0 to 5). 0, with an error logged, without a running level of the game,
    // its configuration or an active game profile.
    static std::int32_t CalculateStarsCount();
    // Adds `count` to the store value "Stars" of the active profile.
    static void GiveMoney(std::int32_t count);
    // Adds 1 to the store value "ExtraStars" of the active profile.
    static void GiveExtraStars();

    // ---- The arithmetic ----
    [[nodiscard]] static std::int32_t StarsFor(std::int32_t gameMode, float levelTime, const StarTimes& times);
    // Whether a win counts towards the hard-mode counter.
    [[nodiscard]] static bool CountsAsHardLevel(std::int32_t gameMode, float levelTime, const StarTimes& times);
    // Star money for reaching `starsCount` over a stored best of `storedStarsCount` (0 unless it improves).
    [[nodiscard]] static std::int32_t MoneyFor(std::int32_t starsCount, std::int32_t storedStarsCount);
};

}  // namespace Velora
