// Level results: stars by difficulty and time, star money, extra stars and the hard-level counter.
#include "game/meta/level_result_calculator.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/level/velora_level_fixture.h"

namespace VeloraLevelTest {
namespace {

using Velora::LevelResultCalculator;

// Checks star and payout arithmetic first as pure functions of mode, time and limits, then through
// a loaded level where a win also writes to the profile. The arithmetic tests pass their limits in
// directly and need no level. The fixture tests set mode and time, calculate, then read back star
// money, extra stars, the stored best and the hard-level counter. Those values accumulate within a
// test, so the order of wins matters.
constexpr std::int32_t kEasy = LevelResultCalculator::kEasy;
constexpr std::int32_t kNormal = LevelResultCalculator::kNormal;
constexpr std::int32_t kHard = LevelResultCalculator::kHard;

// Developer 80 s, three stars 100 s, two 150 s, one 200 s; four stars 90 s.
const LevelResultCalculator::StarTimes kTimes{80, 100, 150, 200, 90};

TEST(LevelResultArithmeticTest, StarsFollowTheDifficultyAndTheLimitsWithStrictComparisons) {
    struct Case {
        std::int32_t mode;
        float time;
        std::int32_t stars;
        bool hardLevel;
    };
    // The largest finite time shows that easy gives three stars whatever the limits are.
    const float slow = std::numeric_limits<float>::max();
    // The five-star limit is exclusive (79 earns five, 80 only three), while the three, two and
    // one star limits are inclusive: 100 still earns three, 100.5 two. Hard has no lower tiers: 89
    // earns four, 90 nothing, and only a starred hard win counts as a hard level. The unlisted
    // mode 7 is scored like normal.
    for (const Case& c : {Case{kNormal, 79, 5, false}, Case{kNormal, 80, 3, false}, Case{kNormal, 100, 3, false},
                          Case{kNormal, 100.5f, 2, false}, Case{kNormal, 150, 2, false}, Case{kNormal, 200, 1, false},
                          Case{kNormal, 201, 0, false}, Case{kHard, 79, 5, true}, Case{kHard, 89, 4, true},
                          Case{kHard, 90, 0, false}, Case{kHard, 95, 0, false}, Case{kEasy, 0, 3, false},
                          Case{kEasy, slow, 3, false}, Case{7, 79, 5, false}, Case{7, 120, 2, false}}) {
        EXPECT_EQ(LevelResultCalculator::StarsFor(c.mode, c.time, kTimes), c.stars)
            << "mode " << c.mode << " t " << c.time;
        EXPECT_EQ(LevelResultCalculator::CountsAsHardLevel(c.mode, c.time, kTimes), c.hardLevel)
            << "mode " << c.mode << " t " << c.time;
    }
}

TEST(LevelResultArithmeticTest, OnlyImprovementsPayAndOnlyStarsUpToTheThird) {
    struct Case {
        std::int32_t stars;
        std::int32_t stored;
        std::int32_t money;
    };
    // Both counts are capped at three before subtracting, and a negative difference pays nothing:
    // 4 over 2 pays 3 - 2 = 1, 5 over 4 pays 3 - 3 = 0.
    for (const Case& c : {Case{2, 0, 2}, Case{3, 2, 1}, Case{2, 3, 0}, Case{5, 0, 3}, Case{5, 4, 0}, Case{4, 2, 1},
                          Case{5, 5, 0}, Case{0, 0, 0}}) {
        EXPECT_EQ(LevelResultCalculator::MoneyFor(c.stars, c.stored), c.money) << c.stars << " over " << c.stored;
    }
}

class LevelResultCalculatorTest : public VeloraLevelFixture {
protected:
    void SetUp() override {
        VeloraLevelFixture::SetUp();
        config.SetStarTimes(80, 100, 150, 200);
    }

    // Wins the running level in `time` seconds on `mode`; returns the stars.
    std::int32_t Win(std::int32_t mode, float time) {
        // Mode and time must both be in place before the calculation, which takes no arguments and
        // also records the result in the profile.
        Profile().SetGameMode(mode);
        Tessel::Level::Instance()->SetCurrentLevelTime(time);
        return LevelResultCalculator::CalculateStarsCount();
    }
    static float Store(const char* key) { return Profile().GetPersistentResourceCount(key); }
};

TEST_F(LevelResultCalculatorTest, RepeatedWinsRecordTheBestResultAndPayForImprovementsOnly) {
    LoadLevel("Level 10");
    struct Step {
        std::int32_t mode;
        float time;
        std::int32_t stars;
        float money;
        float extraStars;
        std::int32_t stored;
        std::int32_t hardLevels;
    };
    // Each row expects running totals, so rows can't be reordered or run alone. Money stops at 3
    // once three stars are stored, yet every five-star win adds an extra star and every starred
    // hard win raises the counter, repeats included. The last, easy win leaves the stored 5
    // untouched.
    for (const Step& s :
         {Step{kNormal, 120, 2, 2, 0, 2, 0}, Step{kNormal, 100, 3, 3, 0, 3, 0}, Step{kNormal, 120, 2, 3, 0, 3, 0},
          Step{kHard, 85, 4, 3, 0, 4, 1}, Step{kHard, 79, 5, 3, 1, 5, 2}, Step{kHard, 79, 5, 3, 2, 5, 3},
          Step{kEasy, 10, 3, 3, 2, 5, 3}}) {
        EXPECT_EQ(Win(s.mode, s.time), s.stars) << "mode " << s.mode << " t " << s.time;
        EXPECT_EQ(Store("Stars"), s.money);
        EXPECT_EQ(Store("ExtraStars"), s.extraStars);
        EXPECT_EQ(Profile().GetLevelResult("Level 10").StarsCount(), s.stored);
        EXPECT_TRUE(Profile().GetLevelResult("Level 10").Complete());
        EXPECT_EQ(Profile().HardLevelsComplete(), s.hardLevels);
    }
}

TEST_F(LevelResultCalculatorTest, AFirstWinWithoutStarsStillCompletesTheLevelAndAFirstFiveStarWinPaysThree) {
    LoadLevel("Level 3");
    EXPECT_EQ(Win(kNormal, 201), 0);
    // Completion is recorded separately from stars, so a stored zero alone doesn't mean the level
    // is unbeaten.
    EXPECT_TRUE(Profile().GetLevelResult("Level 3").Complete());
    EXPECT_EQ(Profile().GetLevelResult("Level 3").StarsCount(), 0);
    EXPECT_EQ(Store("Stars"), 0.0f);

    LoadLevel("Level 4");
    // Ten seconds beats the 80 s limit, so normal mode also reaches five stars: three are paid as
    // money and one extra star is added.
    EXPECT_EQ(Win(kNormal, 10), 5);
    EXPECT_EQ(Store("Stars"), 3.0f);
    EXPECT_EQ(Store("ExtraStars"), 1.0f);
}

}  // namespace
}  // namespace VeloraLevelTest
