// VeloraPlayerProfile: the game's player profile: results, achievements, equipment and the key store.
#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/profile/player_profile.h"
#include "game/meta/achievements.h"
#include "game/profile/equip_part.h"
#include "game/profile/level_result.h"

namespace Velora {

// The profile class the game saves. It keeps its own store (a second `_peristentResources` list) and
// overrides both store operations to use it, so the base class's list stays as it was read.
//
// Level results live in a deque: the reference GetLevelResult returns stays valid while later lookups
// append, until ResetAllResults or the profile object is replaced at a save point. Lists the file held
// as null stay null until something writes into them; reads treat them as empty.
class VeloraPlayerProfile : public Tessel::PlayerProfile {
public:
    static constexpr const char* kSavedClassName = "Profile.VeloraPlayerProfile";
    // The edition word that also ends the profile folder path.
    static constexpr const char* postfix = "QV";

    using LevelResults = std::deque<LevelResult>;
    using EquipMap = std::map<EquipPart, std::string>;

    VeloraPlayerProfile() = default;

    // Fixes the profile folder, takes the single-instance lock and makes sure a profile is active. Only
    // the first call of a run does anything. Returns false when another copy of the game holds the lock:
    // then nothing was read or written and the application has been asked to quit.
    static bool Initialize();
    // The profile folder by the platform's rule (the per-user data folder on desktop Linux), or the folder set
    // with SetProfileFolderOverride.
    [[nodiscard]] static std::filesystem::path ProfileFolder();
    // Makes ProfileFolder (and so Initialize) use `folder` instead of the platform's rule, for a headless run that
    // plays in a folder of its own; an empty path restores the rule.
    static void SetProfileFolderOverride(std::filesystem::path folder);
    // Forgets that Initialize ran (a new run in the same process, tests).
    static void ResetInitialized();

    [[nodiscard]] float GetPersistentResourceCount(const std::string& resourceName) const override;
    void SavePersistentResourceCount(const std::string& resourceName, float resourceCount) override;
    // Over all entries whose key contains `resourceName` (exact characters), the sum of each value
    // truncated toward zero (saturating into the 32-bit range).
    [[nodiscard]] int GetPersistentResourcesCount(const std::string& resourceName) const;

    // Sum of the stars of all results, complete or not.
    [[nodiscard]] int TotalStarsCount() const;
    [[nodiscard]] int StarsConsumed() const { return _starsConsumed; }
    void SetStarsConsumed(int starsConsumed) { _starsConsumed = starsConsumed; }
    void ConsumeStars(int count);

    // Difficulty: 0 easy, 1 normal, 2 hard.
    [[nodiscard]] int GameMode() const { return _gameMode; }
    void SetGameMode(int gameMode) { _gameMode = gameMode; }

    // The live list of results (made an empty list first when the file held null).
    LevelResults& GetLevelResults();
    // The complete results with at least `stars` stars, in list order.
    [[nodiscard]] std::vector<LevelResult> GetLevelResults(int stars) const;
    // The same, restricted to levels whose lower-cased name contains "bonus".
    [[nodiscard]] std::vector<LevelResult> GetBonusLevelResults(int stars) const;
    // The complete results of levels whose lower-cased name contains "bonus".
    [[nodiscard]] std::vector<LevelResult> GetBonusLevelResults() const;
    // The first result named `levelName`; a new one (not complete, 0 stars) is appended when none is.
    LevelResult& GetLevelResult(const std::string& levelName);

    [[nodiscard]] int GetAchievementsCount() const;
    [[nodiscard]] bool IsAchievementComplete(const std::string& achievementName) const;
    // The same for a member of the enumeration, by its member name.
    [[nodiscard]] bool IsAchievementComplete(Achievements achievement) const;
    // Appends the name unless it is already there.
    void CompleteAchievement(const std::string& achievementName);

    // Clears results, achievements, the store, equipment, stars consumed and every counter; keeps the
    // name, difficulty, settings and the base class's list.
    void ResetAllResults();

    [[nodiscard]] int AttackMouse() const { return _attackMouse; }
    void SetAttackMouse(int value) { _attackMouse = value; }
    [[nodiscard]] int BougthItems() const { return _bougthItems; }
    void SetBougthItems(int value) { _bougthItems = value; }
    [[nodiscard]] int BrokenRecords() const { return _brokenRecords; }
    void SetBrokenRecords(int value) { _brokenRecords = value; }
    [[nodiscard]] int WarriorRemoved() const { return _warriorRemoved; }
    void SetWarriorRemoved(int value) { _warriorRemoved = value; }
    [[nodiscard]] int BridgesRestores() const { return _bridgesRestores; }
    void SetBridgesRestores(int value) { _bridgesRestores = value; }
    [[nodiscard]] int PortalActivated() const { return _portalActivated; }
    void SetPortalActivated(int value) { _portalActivated = value; }
    [[nodiscard]] int MouseEatResource() const { return _mouseEatResource; }
    void SetMouseEatResource(int value) { _mouseEatResource = value; }
    [[nodiscard]] int SandglassUsed() const { return _sandglassUsed; }
    void SetSandglassUsed(int value) { _sandglassUsed = value; }
    [[nodiscard]] int CompletedBonusLevels() const { return _completedBonusLevels; }
    void SetCompletedBonusLevels(int value) { _completedBonusLevels = value; }
    [[nodiscard]] int BonusesUsed() const { return _bonusesUsed; }
    void SetBonusesUsed(int value) { _bonusesUsed = value; }
    [[nodiscard]] int HardLevelsComplete() const { return _hardLevelsComplete; }
    void SetHardLevelsComplete(int value) { _hardLevelsComplete = value; }

    // Equipped item asset name per slot (made an empty map first when the file held null).
    EquipMap& Equip();

    // Read-only views of the saved fields, null where the file held null.
    [[nodiscard]] const std::optional<LevelResults>& LevelResultsField() const { return _levelResults; }
    [[nodiscard]] const std::optional<std::vector<Tessel::PeristentResource>>& PersistentResourcesField() const {
        return _peristentResources;
    }
    [[nodiscard]] const std::optional<std::vector<std::string>>& AchievementsField() const { return _achievements; }
    [[nodiscard]] const std::optional<EquipMap>& EquipField() const { return _equip; }
    // The eleven counters in saved order, from `_attackMouse` to `_hardLevelsComplete`.
    [[nodiscard]] std::array<int, 11> Counters() const;
    void SetCounters(const std::array<int, 11>& counters);

    [[nodiscard]] std::unique_ptr<Tessel::PlayerProfile> Clone() const override;
    [[nodiscard]] std::string Dump() const override;
    [[nodiscard]] const char* SavedClassName() const override;
    [[nodiscard]] std::string_view SavedLibrary() const override;
    void WriteMembers(Tessel::Nrbf::ObjectWriter& writer) const override;
    bool ReadMembers(const Tessel::Nrbf::ObjectView& object, std::string& error) override;

private:
    int _starsConsumed = 0;
    int _gameMode = 1;
    std::optional<LevelResults> _levelResults{std::in_place};
    std::optional<std::vector<Tessel::PeristentResource>> _peristentResources{std::in_place};
    std::optional<std::vector<std::string>> _achievements{std::in_place};
    int _attackMouse = 0;
    int _bougthItems = 0;
    int _brokenRecords = 0;
    int _warriorRemoved = 0;
    int _bridgesRestores = 0;
    int _portalActivated = 0;
    int _mouseEatResource = 0;
    int _sandglassUsed = 0;
    int _completedBonusLevels = 0;
    int _bonusesUsed = 0;
    int _hardLevelsComplete = 0;
    std::optional<EquipMap> _equip{std::in_place};
};

}  // namespace Velora
