// VeloraPlayerProfile: defaults, the store and its substring sum, level results, achievements and reset.
#include "game/profile/velora_player_profile.h"

#include <limits>

#include <gtest/gtest.h>

namespace GameTest {

using Velora::VeloraPlayerProfile;

// Fixes the values a fresh profile must report, so a changed default fails here and not in a
// player's game.
TEST(VeloraPlayerProfileTest, ANewProfileHasTheDefaultsAndReadsZeroForEveryKey) {
    VeloraPlayerProfile profile;
    EXPECT_FALSE(profile.HasPlayerName());
    EXPECT_EQ(profile.GameMode(), 1);
    EXPECT_TRUE(profile.Fullscreen());
    EXPECT_FALSE(profile.SystemCursor());
    EXPECT_EQ(profile.SoundVolume(), 0.5f);
    EXPECT_EQ(profile.MusicVolume(), 0.5f);
    // Reading a key that was never saved, the empty key included, gives 0, so callers need no
    // presence check first.
    for (const char* key : {"Stars", "tutorial", "", "Money"}) EXPECT_EQ(profile.GetPersistentResourceCount(key), 0.0f);
    EXPECT_EQ(profile.TotalStarsCount(), 0);
    EXPECT_EQ(profile.GetAchievementsCount(), 0);
}

TEST(VeloraPlayerProfileTest, TheStoreIsTheGamesOwnListAndTheFrameworkReachesItThroughTheBase) {
    VeloraPlayerProfile profile;
    // The framework works with the base type, so a save made through a base reference has to land
    // in the derived class's own list.
    Tessel::PlayerProfile& base = profile;
    base.SavePersistentResourceCount("Stars", 3.0f);
    base.SavePersistentResourceCount("Stars", 5.0f);
    // Keys are case-sensitive: the second "Stars" save replaces 3 with 5, while "stars" adds a
    // second entry, which gives the size of 2 below.
    base.SavePersistentResourceCount("stars", 1.0f);
    EXPECT_EQ(profile.GetPersistentResourceCount("Stars"), 5.0f);
    EXPECT_EQ(base.GetPersistentResourceCount("stars"), 1.0f);
    ASSERT_TRUE(profile.PersistentResourcesField().has_value());
    EXPECT_EQ(profile.PersistentResourcesField()->size(), 2u);
    // The base class keeps a separate list, and none of the three saves may reach it.
    EXPECT_TRUE(profile.BasePersistentResources()->empty());
}

TEST(VeloraPlayerProfileTest, GetPersistentResourcesCountSumsTruncatedValuesOfKeysContainingTheText) {
    struct Case {
        const char* key;
        int expected;
    };
    VeloraPlayerProfile profile;
    profile.SavePersistentResourceCount("Gem1", 2.7f);
    profile.SavePersistentResourceCount("Gem2", 1.2f);
    profile.SavePersistentResourceCount("gem3", 9.0f);
    // Truncation goes toward zero, so -1.9 counts as -1; rounding down would give -2.
    profile.SavePersistentResourceCount("Debt", -1.9f);
    // Converting NaN or an out-of-range float to int is undefined in C++, so these entries need
    // handling before the cast: NaN counts as 0 and 3e9 stops at the largest int.
    profile.SavePersistentResourceCount("Broken", std::numeric_limits<float>::quiet_NaN());
    profile.SavePersistentResourceCount("HugeA", 3e9f);
    profile.SavePersistentResourceCount("HugeB", 3e9f);
    // "Gem" matches Gem1 and Gem2 but not "gem3", so the sum is 2 + 1 = 3. "Huge" matches two
    // values that are both too large, and their sum must stay at the int maximum instead of
    // wrapping.
    const Case cases[] = {{"Gem", 3},   {"Gem1", 2},   {"gem", 9},
                          {"Debt", -1}, {"Broken", 0}, {"Huge", std::numeric_limits<int>::max()},
                          {"None", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(profile.GetPersistentResourcesCount(c.key), c.expected) << c.key;
    }
    // The single-key lookup compares the whole key, so "Gem" finds nothing although two stored
    // keys contain it.
    EXPECT_EQ(profile.GetPersistentResourceCount("Gem"), 0.0f);
}

TEST(VeloraPlayerProfileTest, GetLevelResultAppendsAMissingResultAndKeepsEarlierReferencesValid) {
    VeloraPlayerProfile profile;
    Velora::LevelResult& first = profile.GetLevelResult("Level 1");
    first.SetStarsCount(4);
    first.SetComplete(true);
    // Adds 39 results while `first` is still held. Storage that moves its elements as it grows
    // would leave that reference dangling.
    for (int i = 2; i <= 40; ++i) profile.GetLevelResult("Level " + std::to_string(i));
    EXPECT_EQ(profile.GetLevelResults().size(), 40u);
    EXPECT_EQ(&profile.GetLevelResult("Level 1"), &first);
    EXPECT_EQ(first.StarsCount(), 4);
    // Level names are case-sensitive too: this lookup appends a 41st result, which has no stars
    // and leaves the total at 4.
    profile.GetLevelResult("level 1");
    EXPECT_EQ(profile.GetLevelResults().size(), 41u);
    EXPECT_EQ(profile.TotalStarsCount(), 4);
}

TEST(VeloraPlayerProfileTest, ResultQueriesFilterByCompletionStarsAndBonusInAnyLetterCase) {
    VeloraPlayerProfile profile;
    struct Entry {
        const char* name;
        bool complete;
        int stars;
    };
    for (const Entry& e : {Entry{"Level 1", true, 3}, Entry{"Level_Bonus_2", true, 2}, Entry{"BONUS 3", true, 5},
                           Entry{"bonus 4", false, 5}, Entry{"Level 5", false, 1}}) {
        // The lookup creates the entry, and the returned reference edits it in place, so no
        // separate store step follows.
        Velora::LevelResult& result = profile.GetLevelResult(e.name);
        result.SetComplete(e.complete);
        result.SetStarsCount(e.stars);
    }
    auto names = [](const std::vector<Velora::LevelResult>& results) {
        std::vector<std::string> out;
        for (const auto& r : results) out.push_back(r.LevelName());
        return out;
    };
    // The star limit is inclusive and applies to completed levels: "Level 1" passes with exactly
    // 3, "Level_Bonus_2" has 2, and "bonus 4" has 5 stars but is not complete.
    EXPECT_EQ(names(profile.GetLevelResults(3)), (std::vector<std::string>{"Level 1", "BONUS 3"}));
    EXPECT_EQ(names(profile.GetBonusLevelResults()), (std::vector<std::string>{"Level_Bonus_2", "BONUS 3"}));
    EXPECT_EQ(names(profile.GetBonusLevelResults(3)), (std::vector<std::string>{"BONUS 3"}));
    // The total ignores completion: 3 + 2 + 5 + 5 + 1 = 16.
    EXPECT_EQ(profile.TotalStarsCount(), 16);
}

TEST(VeloraPlayerProfileTest, AnAchievementIsRecordedOnceInCompletionOrder) {
    VeloraPlayerProfile profile;
    profile.CompleteAchievement("Builder");
    profile.CompleteAchievement("FirstWin");
    // Completing the same achievement again neither adds an entry nor moves the first one.
    profile.CompleteAchievement("Builder");
    EXPECT_EQ(profile.GetAchievementsCount(), 2);
    EXPECT_EQ(*profile.AchievementsField(), (std::vector<std::string>{"Builder", "FirstWin"}));
    EXPECT_TRUE(profile.IsAchievementComplete("FirstWin"));
    EXPECT_FALSE(profile.IsAchievementComplete("firstwin"));

    profile.CompleteAchievement("BRIDGES_10");
    EXPECT_TRUE(profile.IsAchievementComplete(Velora::Achievements::BRIDGES_10)) << "members match by their name";
    EXPECT_FALSE(profile.IsAchievementComplete(Velora::Achievements::HIDDEN_OBJECTS_10));
}

TEST(VeloraPlayerProfileTest, ResetAllResultsClearsProgressAndKeepsNameDifficultySettingsAndTheBaseList) {
    VeloraPlayerProfile profile;
    profile.SetPlayerName("Anna");
    // Each setting here differs from its default (mode 1, full screen on, system cursor off,
    // volumes 0.5), so a reset that wrongly restored defaults would show.
    profile.SetGameMode(2);
    profile.SetFullscreen(false);
    profile.SetSystemCursor(true);
    profile.SetSoundVolume(0.1f);
    profile.SetMusicVolume(0.2f);
    profile.MutableBasePersistentResources().emplace_back("Legacy", 5.0f);
    profile.SavePersistentResourceCount("tutorial", 1.0f);
    profile.GetLevelResult("Level 1").SetStarsCount(3);
    profile.CompleteAchievement("FirstWin");
    profile.Equip()[Velora::EquipPart::Helmet] = "HelmetOfDawn";
    profile.ConsumeStars(7);
    // All eleven counters are non-zero, so one that the reset misses shows up in the comparison
    // with an all-zero array.
    profile.SetCounters({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});

    profile.ResetAllResults();

    EXPECT_EQ(profile.PlayerName(), "Anna");
    EXPECT_EQ(profile.GameMode(), 2);
    EXPECT_FALSE(profile.Fullscreen());
    EXPECT_TRUE(profile.SystemCursor());
    EXPECT_EQ(profile.SoundVolume(), 0.1f);
    EXPECT_EQ(profile.MusicVolume(), 0.2f);
    // The "Legacy" entry lives in the base list, which the reset leaves alone, while "tutorial" in
    // the game's own list is gone.
    EXPECT_EQ(profile.BasePersistentResources()->size(), 1u);
    EXPECT_EQ(profile.GetPersistentResourceCount("tutorial"), 0.0f);
    EXPECT_TRUE(profile.GetLevelResults().empty());
    EXPECT_EQ(profile.GetAchievementsCount(), 0);
    EXPECT_TRUE(profile.Equip().empty());
    EXPECT_EQ(profile.StarsConsumed(), 0);
    EXPECT_EQ(profile.Counters(), (std::array<int, 11>{}));
}

}  // namespace GameTest
