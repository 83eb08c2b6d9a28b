// LevelResultCalculator: star arithmetic and the rewards written to the active profile.
#include "game/meta/level_result_calculator.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/cheats.h"
#include "framework/level/level.h"
#include "framework/profile/profile_manager.h"
#include "game/level/velora_level_config.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

namespace {

// Turns a won level's time and difficulty into stars, then records the result and pays rewards
// through the active profile. CalculateStarsCount gathers the inputs and leaves the rules to
// StarsFor, CountsAsHardLevel and MoneyFor, which touch no profile and depend only on their
// arguments. Both rewards go through AddToStore, which adds to a running total under one of these
// two keys.
constexpr const char* kStarsKey = "Stars";
constexpr const char* kExtraStarsKey = "ExtraStars";

VeloraPlayerProfile* ActiveProfile() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    return manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
}

void AddToStore(const char* key, float amount) {
    VeloraPlayerProfile* profile = ActiveProfile();
    // Without a profile the amount is dropped, not kept for later.
    if (profile == nullptr) {
        Engine::Log::Error(std::string("No active profile to store ") + key);
        return;
    }
    profile->SavePersistentResourceCount(key, profile->GetPersistentResourceCount(key) + amount);
}

}  // namespace

std::int32_t LevelResultCalculator::StarsFor(std::int32_t gameMode, float levelTime, const StarTimes& times) {
    if (gameMode == kEasy) return 3;
    // Tested before the hard branch, so the developer time earns five stars on hard as well as on
    // normal.
    if (levelTime < times.developerTime) return 5;
    if (gameMode == kHard) return levelTime < times.fourStarsTime ? 4 : 0;
    // With limits of 60, 90 and 120 seconds and no developer record, a time of 90 exceeds only the
    // first and gives 2 stars; 130 exceeds all three and gives 0.
    std::int32_t stars = 3;
    for (const float limit : {times.threeStarsTime, times.twoStarsTime, times.oneStarTime}) {
        if (levelTime > limit) --stars;
    }
    return stars;
}

bool LevelResultCalculator::CountsAsHardLevel(std::int32_t gameMode, float levelTime, const StarTimes& times) {
    return gameMode == kHard && levelTime < times.fourStarsTime;
}

std::int32_t LevelResultCalculator::MoneyFor(std::int32_t starsCount, std::int32_t storedStarsCount) {
    if (starsCount <= storedStarsCount) return 0;
    // Both counts are capped at 3 before subtracting: going from 1 star to 4 pays 3 - 1 = 2, while
    // 3 to 4 pays 0.
    return std::min(starsCount, 3) - std::min(storedStarsCount, 3);
}

std::int32_t LevelResultCalculator::CalculateStarsCount() {
    const Tessel::Level* level = Tessel::Level::Instance();
    const auto* config = level != nullptr ? dynamic_cast<const VeloraLevelConfig*>(level->LevelConfig()) : nullptr;
    VeloraPlayerProfile* profile = ActiveProfile();
    if (config == nullptr || profile == nullptr) {
        Engine::Log::Error("No level result without a running level, its configuration and an active profile");
        return 0;
    }
    const StarTimes times{config->DeveloperTime(), config->ThreeStarsTime(), config->TwoStarsTime(),
                          config->OneStarTime(), config->FourStarsTime()};
    const std::int32_t gameMode = profile->GameMode();
    // On easy the level clock is not read; StarsFor and CountsAsHardLevel both settle easy by the
    // mode alone, so this value does not affect the result.
    const float levelTime = gameMode == kEasy ? std::numeric_limits<float>::max() : level->CurrentLevelTime();
    if (CountsAsHardLevel(gameMode, levelTime, times))
        profile->SetHardLevelsComplete(profile->HardLevelsComplete() + 1);

    const std::int32_t stars = StarsFor(gameMode, levelTime, times);
    // Kept as a reference so that the setters below change the profile's own record and not a
    // copy.
    LevelResult& result = profile->GetLevelResult(Engine::SceneManager::GetActiveScene().Name());
    // Completion does not depend on the stars: a hard win at or beyond both limits earns 0 and
    // still marks the level complete.
    result.SetComplete(true);
    if (stars == 5) GiveExtraStars();
    // Must be read before SetStarsCount, since the payment is the difference from the previous
    // best. A weaker replay leaves that best untouched, but its own star count is still returned.
    const std::int32_t stored = result.StarsCount();
    if (stars > stored) {
        GiveMoney(MoneyFor(stars, stored));
        result.SetStarsCount(stars);
    }
    return stars;
}

void LevelResultCalculator::GiveMoney(std::int32_t count) {
    AddToStore(kStarsKey, static_cast<float>(count));
    if (Tessel::Cheats::Enabled()) Engine::Log::Error("U get " + std::to_string(count) + " money!");
}

void LevelResultCalculator::GiveExtraStars() {
    AddToStore(kExtraStarsKey, 1.0f);
    if (Tessel::Cheats::Enabled()) Engine::Log::Error("U get 1 ExtraStars!");
}

}  // namespace Velora
