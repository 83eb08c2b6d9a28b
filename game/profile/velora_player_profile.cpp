// VeloraPlayerProfile: the game's profile operations, its saved members, and the start-up set-up.
#include "game/profile/velora_player_profile.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/profile/nrbf/object_view.h"
#include "framework/profile/nrbf/object_writer.h"
#include "framework/profile/nrbf/type_names.h"
#include "framework/profile/persistent_store.h"
#include "framework/profile/profile_format.h"
#include "framework/profile/profile_manager.h"
#include "framework/profile/saturating.h"

namespace Velora {

namespace {

using Rule = Tessel::Nrbf::TypeAllowList::LibraryRule;

// The class names as they stand in saved files. Writing and reading share these constants, so a
// changed spelling would stop existing saves from matching.
constexpr const char* kLevelResultClass = "Profile.LevelResult";
constexpr const char* kEquipPartClass = "EquipPart";
// The library's simple name, used for the allow list and the reading checks. Writing passes
// Tessel::Nrbf::kGameLibrary instead.
constexpr const char* kGameLibrarySimple = "Assembly-CSharp";

// The classes of the game's profile file, registered with the reader when the game's library loads.
const bool kRegistered = [] {
    // The factory gives the reader an empty profile to build when it meets the saved class name;
    // ReadMembers then fills it.
    Tessel::ProfileFormat::RegisterProfileClass(VeloraPlayerProfile::kSavedClassName,
                                                [] { return std::make_unique<VeloraPlayerProfile>(); });
    for (const char* name : {VeloraPlayerProfile::kSavedClassName, kLevelResultClass, kEquipPartClass}) {
        Tessel::ProfileFormat::AllowClass(name, Rule::NamedLibrary, kGameLibrarySimple);
    }
    // Generic type names spell out their arguments in brackets. With this key and value the
    // dictionary's name becomes "System.Collections.Generic.Dictionary`2[[EquipPart,
    // Assembly-CSharp],[System.String, mscorlib]]".
    const std::string key = "[EquipPart, Assembly-CSharp]";
    const std::string value = "[System.String, mscorlib]";
    // A serialized .NET dictionary carries its pairs and its key comparer as types of their own,
    // so the equipment map needs more than the Dictionary entry. Which comparer a file names
    // depends on the runtime that wrote it, hence both.
    for (const std::string& name :
         std::vector<std::string>{"System.Collections.Generic.List`1[[Profile.LevelResult, Assembly-CSharp]]",
                                  "System.Collections.Generic.Dictionary`2[" + key + "," + value + "]",
                                  "System.Collections.Generic.KeyValuePair`2[" + key + "," + value + "]",
                                  "System.Collections.Generic.EnumEqualityComparer`1[" + key + "]",
                                  "System.Collections.Generic.ObjectEqualityComparer`1[" + key + "]"}) {
        // The containers belong to the platform's library even though their type arguments come
        // from the game's, so they take a different rule from the classes above.
        Tessel::ProfileFormat::AllowClass(name, Rule::Platform);
    }
    return true;
}();

// What Initialize remembers about one runtime. At most one of the two flags is set: `initialized`
// after full success, `refused` after the instance lock was denied.
struct InitializeState {
    std::uint64_t runtimeId = 0;
    bool initialized = false;
    bool refused = false;
};

// Returns the one process-wide state, cleared first if the current runtime's id differs from the
// stored one. If runtime 3 was initialized and runtime 4 is now current, both flags drop to false
// and Initialize does its work again. Without a runtime the id counts as 0.
InitializeState& StateOfThisRun() {
    static InitializeState state;
    const Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    const std::uint64_t id = runtime != nullptr ? runtime->Id() : 0;
    if (state.runtimeId != id) state = InitializeState{id, false, false};
    return state;
}

// Lower-cases a copy and searches it, so "Bonus 3" and "SuperBONUS" both match. The lambda takes
// unsigned char because std::tolower has undefined behaviour for negative char values, which bytes
// above 127 can be.
bool ContainsBonus(const std::string& levelName) {
    std::string lower = levelName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("bonus") != std::string::npos;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// Holds the override in a function-local static, built on first use, so it does not depend on the
// order in which other globals are set up.
std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

// Changes only what later ProfileFolder calls return. A path Initialize has already handed to the
// ProfileManager stays as it is.
void VeloraPlayerProfile::SetProfileFolderOverride(std::filesystem::path folder) {
    FolderOverride() = std::move(folder);
}

std::filesystem::path VeloraPlayerProfile::ProfileFolder() {
    // An override is used exactly as given, without `postfix` or a platform subfolder.
    if (!FolderOverride().empty()) return FolderOverride();
    using Engine::PlatformKind;
    switch (Engine::PlatformInfo::CurrentPlatform()) {
        case PlatformKind::Android:
        case PlatformKind::IOS:
            // On mobile the result is the persistent data folder followed by "/saved/QV".
            return std::filesystem::path(Engine::Paths::PersistentDataFolder().string() + "/saved/" + postfix);
        case PlatformKind::MacOS:
            return Engine::Files::Join(Engine::Paths::DocumentsFolder(), "Library", "Application Support", "Harrowfen",
                                       "BrimlowProduction", "Ambergate", postfix);
        default:
            return Engine::Files::Join(Engine::Paths::AppDataFolder(), "Harrowfen", "BrimlowProduction", "Ambergate",
                                       postfix);
    }
}

// Runs in a fixed order: folder, lock, manager, active profile. A success or a refused lock is
// remembered for the run, and later calls return that answer at once.
bool VeloraPlayerProfile::Initialize() {
    (void)kRegistered;
    InitializeState& state = StateOfThisRun();
    if (state.initialized) return true;
    if (state.refused) return false;
    const std::filesystem::path folder = ProfileFolder();
    // The manager learns the folder before its instance is asked for or a profile is selected
    // below.
    Tessel::ProfileManager::SetProfilesPath(folder);
    if (Engine::Result<> created = Engine::Files::CreateFolders(folder); !created) {
        // A failed creation is only logged; the sequence goes on to the lock attempt.
        Engine::Log::Error(Engine::Log::Format("Could not create the profile folder: {}", created.Error()));
    }
    // The lock comes before anything reads or writes the folder: a second copy of the game leaves the
    // files alone and ends.
    if (!Tessel::ProfileManager::AcquireInstanceLock(folder)) {
        // Remembering the refusal keeps later calls from trying the lock or asking to quit a
        // second time.
        state.refused = true;
        Engine::Log::Error("Another copy of the game is using the profile folder; quitting.");
        Engine::Application::Quit();
        return false;
    }
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    // Neither flag is set here, so the next call runs the whole sequence again.
    if (manager == nullptr) return false;
    // A profile that is already active is kept; selecting one here would replace it.
    if (manager->GetActiveProfile<VeloraPlayerProfile>() == nullptr) {
        manager->SetActiveProfile<VeloraPlayerProfile>("");
    }
    state.initialized = true;
    return true;
}

// Keeps the runtime id and lets both flags fall back to false. It neither releases the instance
// lock nor drops the active profile.
void VeloraPlayerProfile::ResetInitialized() { StateOfThisRun() = InitializeState{StateOfThisRun().runtimeId}; }

// Reads this class's own list, not the base class's list of the same name.
float VeloraPlayerProfile::GetPersistentResourceCount(const std::string& resourceName) const {
    return Tessel::PersistentStore::Get(_peristentResources, resourceName);
}

void VeloraPlayerProfile::SavePersistentResourceCount(const std::string& resourceName, float resourceCount) {
    Tessel::PersistentStore::Set(_peristentResources, resourceName, resourceCount);
}

int VeloraPlayerProfile::GetPersistentResourcesCount(const std::string& resourceName) const {
    if (!_peristentResources) return 0;
    // Summing in 64 bits lets several values near the 32-bit limit add up without overflow; only
    // the total is clamped on return.
    std::int64_t sum = 0;
    for (const Tessel::PeristentResource& entry : *_peristentResources) {
        if (entry.Name().find(resourceName) != std::string::npos) sum += Tessel::SaturatingInt32(entry.Count());
    }
    return Tessel::SaturatingInt32(static_cast<double>(sum));
}

// Stars already consumed are not subtracted; StarsConsumed reports those separately.
int VeloraPlayerProfile::TotalStarsCount() const {
    if (!_levelResults) return 0;
    std::int64_t sum = 0;
    for (const LevelResult& result : *_levelResults) sum += result.StarsCount();
    return Tessel::SaturatingInt32(static_cast<double>(sum));
}

// Adds in double, so the sum cannot overflow an int before it is clamped: 2147483647 plus 1 stays
// 2147483647. A negative count lowers the total, and nothing here compares it with
// TotalStarsCount.
void VeloraPlayerProfile::ConsumeStars(int count) {
    _starsConsumed = Tessel::SaturatingInt32(static_cast<double>(_starsConsumed) + count);
}

VeloraPlayerProfile::LevelResults& VeloraPlayerProfile::GetLevelResults() {
    // From here on the list is saved as an empty list rather than null.
    if (!_levelResults) _levelResults.emplace();
    return *_levelResults;
}

// Returns copies, so changing them does not touch the profile. A result that is not complete is
// left out whatever its stars.
std::vector<LevelResult> VeloraPlayerProfile::GetLevelResults(int stars) const {
    std::vector<LevelResult> results;
    if (!_levelResults) return results;
    for (const LevelResult& result : *_levelResults) {
        if (result.Complete() && result.StarsCount() >= stars) results.push_back(result);
    }
    return results;
}

std::vector<LevelResult> VeloraPlayerProfile::GetBonusLevelResults(int stars) const {
    std::vector<LevelResult> results = GetLevelResults(stars);
    // Filters the copied list; the order of the remaining results is kept.
    std::erase_if(results, [](const LevelResult& result) { return !ContainsBonus(result.LevelName()); });
    return results;
}

// Unlike the overload with a star limit, this one never looks at the star count.
std::vector<LevelResult> VeloraPlayerProfile::GetBonusLevelResults() const {
    std::vector<LevelResult> results;
    if (!_levelResults) return results;
    for (const LevelResult& result : *_levelResults) {
        if (result.Complete() && ContainsBonus(result.LevelName())) results.push_back(result);
    }
    return results;
}

// Names are compared exactly, case included, so "level 10" gets its own entry beside "Level 10".
// Merely asking for an unknown level adds it to the profile and so to the next save; use the const
// queries where that is unwanted.
LevelResult& VeloraPlayerProfile::GetLevelResult(const std::string& levelName) {
    LevelResults& results = GetLevelResults();
    for (LevelResult& result : results) {
        if (result.LevelName() == levelName) return result;
    }
    // Appending to a deque leaves references to its existing elements valid, which callers holding
    // earlier results rely on. A vector would break that.
    return results.emplace_back(levelName);
}

// Counts entries, so a name repeated in a loaded file counts each time.
int VeloraPlayerProfile::GetAchievementsCount() const {
    return _achievements ? static_cast<int>(_achievements->size()) : 0;
}

bool VeloraPlayerProfile::IsAchievementComplete(const std::string& achievementName) const {
    return _achievements &&
           std::find(_achievements->begin(), _achievements->end(), achievementName) != _achievements->end();
}

bool VeloraPlayerProfile::IsAchievementComplete(Achievements achievement) const {
    // Saves hold achievements by member name, so renaming an enumeration member would make earlier
    // completions go unrecognised.
    return IsAchievementComplete(std::string(VeloraEnumMembers(achievement).NameOf(achievement)));
}

void VeloraPlayerProfile::CompleteAchievement(const std::string& achievementName) {
    if (IsAchievementComplete(achievementName)) return;
    if (!_achievements) _achievements.emplace();
    _achievements->push_back(achievementName);
}

// Each emplace builds a fresh empty container, which also turns null lists into empty ones. It
// destroys the old elements, so references taken from GetLevelResult, GetLevelResults or Equip
// must not be used to reach them afterwards.
void VeloraPlayerProfile::ResetAllResults() {
    _starsConsumed = 0;
    _achievements.emplace();
    _peristentResources.emplace();
    _levelResults.emplace();
    _equip.emplace();
    // The empty braces give an array of eleven zeros.
    SetCounters({});
}

VeloraPlayerProfile::EquipMap& VeloraPlayerProfile::Equip() {
    if (!_equip) _equip.emplace();
    return *_equip;
}

// The order here must match SetCounters and kCounterNames index by index: 4 is `_bridgesRestores`
// in all three. A swap in one of them would save or load a value under another counter's name.
std::array<int, 11> VeloraPlayerProfile::Counters() const {
    return {_attackMouse,          _bougthItems,     _brokenRecords,     _warriorRemoved,
            _bridgesRestores,      _portalActivated, _mouseEatResource,  _sandglassUsed,
            _completedBonusLevels, _bonusesUsed,     _hardLevelsComplete};
}

void VeloraPlayerProfile::SetCounters(const std::array<int, 11>& counters) {
    _attackMouse = counters[0];
    _bougthItems = counters[1];
    _brokenRecords = counters[2];
    _warriorRemoved = counters[3];
    _bridgesRestores = counters[4];
    _portalActivated = counters[5];
    _mouseEatResource = counters[6];
    _sandglassUsed = counters[7];
    _completedBonusLevels = counters[8];
    _bonusesUsed = counters[9];
    _hardLevelsComplete = counters[10];
}

// The copy has its own results, achievements and equipment, so later changes to either profile do
// not show in the other.
std::unique_ptr<Tessel::PlayerProfile> VeloraPlayerProfile::Clone() const {
    return std::make_unique<VeloraPlayerProfile>(*this);
}

const char* VeloraPlayerProfile::SavedClassName() const { return kSavedClassName; }

std::string_view VeloraPlayerProfile::SavedLibrary() const { return Tessel::Nrbf::kGameLibrary; }

namespace {

// Saved member names, parallel to Counters(). Their spelling is part of the file format and must
// also agree with the ExpectMembers list in ReadMembers.
constexpr std::array<const char*, 11> kCounterNames = {
    "_attackMouse",          "_bougthItems",     "_brokenRecords",     "_warriorRemoved",
    "_bridgesRestores",      "_portalActivated", "_mouseEatResource",  "_sandglassUsed",
    "_completedBonusLevels", "_bonusesUsed",     "_hardLevelsComplete"};

}  // namespace

// Hands every saved member to the writer under the names ReadMembers expects. A member added,
// renamed or removed here needs the same change there, or the two no longer agree.
void VeloraPlayerProfile::WriteMembers(Tessel::Nrbf::ObjectWriter& writer) const {
    writer.Int32("_starsConsumed", _starsConsumed);
    writer.Int32("_gameMode", _gameMode);
    // An unset optional is passed on for a null list and an empty vector for an empty one, so the
    // difference survives saving and loading.
    std::optional<std::vector<Tessel::Nrbf::NodePtr>> results;
    if (_levelResults) {
        results.emplace();
        for (const LevelResult& result : *_levelResults) {
            Tessel::Nrbf::ObjectWriter element(kLevelResultClass, Tessel::Nrbf::kGameLibrary);
            element.BorrowedString("_levelName", result.LevelName());
            element.Bool("_complete", result.Complete());
            element.Int32("_starsCount", result.StarsCount());
            results->push_back(element.Node());
        }
    }
    writer.ObjectList("_levelResults", kLevelResultClass, Tessel::Nrbf::kGameLibrary, results);
    Tessel::PersistentStore::Write(writer, "_peristentResources", _peristentResources);
    writer.StringList("_achievements", _achievements);
    const std::array<int, 11> counters = Counters();
    for (std::size_t i = 0; i < counters.size(); ++i) writer.Int32(kCounterNames[i], counters[i]);
    std::optional<std::vector<std::pair<std::int32_t, std::string>>> equip;
    if (_equip) {
        equip.emplace();
        // The map iterates by slot value, so pairs come out in ascending order whatever the order
        // of equipping: Helmet (0) before Body (3).
        for (const auto& [part, item] : *_equip) equip->emplace_back(static_cast<std::int32_t>(part), item);
    }
    writer.EnumStringDictionary("_equip", kEquipPartClass, Tessel::Nrbf::kGameLibrary, equip);
    // The base class's members come last. Its store shares the name `_peristentResources` with
    // this class's; ReadMembers expects the base one with the "PlayerProfile+" prefix.
    WriteBaseMembers(writer, true);
}

// Checks the member names first, then reads each value, stopping with false at the first failure.
// Members read before that point have already been overwritten, so a profile that returned false
// may hold a mix of old and new values.
bool VeloraPlayerProfile::ReadMembers(const Tessel::Nrbf::ObjectView& object, std::string& error) {
    if (!object.ExpectMembers({"_starsConsumed",
                               "_gameMode",
                               "_levelResults",
                               "_peristentResources",
                               "_achievements",
                               "_attackMouse",
                               "_bougthItems",
                               "_brokenRecords",
                               "_warriorRemoved",
                               "_bridgesRestores",
                               "_portalActivated",
                               "_mouseEatResource",
                               "_sandglassUsed",
                               "_completedBonusLevels",
                               "_bonusesUsed",
                               "_hardLevelsComplete",
                               "_equip",
                               "PlayerProfile+_playerName",
                               "PlayerProfile+_fullscreen",
                               "PlayerProfile+_systemCursor",
                               "PlayerProfile+_soundVolume",
                               "PlayerProfile+_musicVolume",
                               "PlayerProfile+_peristentResources"},
                              error)) {
        return false;
    }
    if (!object.Int32("_starsConsumed", _starsConsumed, error) || !object.Int32("_gameMode", _gameMode, error)) {
        return false;
    }
    // Elements collect in a local list, so a bad element leaves `_levelResults` as it was.
    LevelResults results;
    bool resultsNull = false;
    const bool readResults = object.ObjectList(
        "_levelResults", kLevelResultClass, kGameLibrarySimple,
        [&results](const Tessel::Nrbf::ObjectView& element, std::string& elementError) {
            std::optional<std::string> name;
            bool complete = false;
            std::int32_t stars = 0;
            if (!element.ExpectMembers({"_levelName", "_complete", "_starsCount"}, elementError) ||
                !element.String("_levelName", name, elementError) ||
                !element.Bool("_complete", complete, elementError) ||
                !element.Int32("_starsCount", stars, elementError)) {
                return false;
            }
            // A null level name becomes an empty string, since LevelResult cannot hold null. Star
            // counts are taken as read, without a range check.
            results.emplace_back(name.value_or(std::string()), complete, stars);
            return true;
        },
        resultsNull, error);
    if (!readResults) return false;
    if (resultsNull) {
        _levelResults.reset();
    } else {
        _levelResults = std::move(results);
    }
    if (!Tessel::PersistentStore::Read(object, "_peristentResources", _peristentResources, error) ||
        !object.StringList("_achievements", _achievements, error)) {
        return false;
    }
    // All eleven values are read before SetCounters stores them, so a failure partway changes none
    // of the counters.
    std::array<int, 11> counters{};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        if (!object.Int32(kCounterNames[i], counters[i], error)) return false;
    }
    SetCounters(counters);
    std::optional<Tessel::Nrbf::ObjectView::Entries> equip;
    if (!object.EnumStringDictionary("_equip", kEquipPartClass, kGameLibrarySimple, equip, error)) return false;
    if (equip) {
        _equip.emplace();
        // Slot numbers are not checked against the enumeration. EquipPart has a fixed 32-bit base,
        // so a value such as 7 is held and written back unchanged. If a slot appears twice, the
        // first entry wins, because emplace does not replace.
        for (auto& [part, item] : *equip) _equip->emplace(static_cast<EquipPart>(part), std::move(item));
    } else {
        _equip.reset();
    }
    return ReadBaseMembers(object, true, error);
}

// Builds a text form with one `name=value` line per field. Null lists print as "null", empty ones
// as "[]" or "{}", so the two states can be told apart.
std::string VeloraPlayerProfile::Dump() const {
    std::string text = "class=VeloraPlayerProfile\n";
    // An absent name is passed as nullopt, which keeps it distinct from a name that is set.
    text += "_playerName=" + Tessel::DumpString(HasPlayerName() ? std::optional(PlayerName()) : std::nullopt) + "\n";
    text += "_fullscreen=" + Bool(Fullscreen()) + "\n";
    text += "_systemCursor=" + Bool(SystemCursor()) + "\n";
    text += "_soundVolume=" + Tessel::FormatRoundTripFloat(SoundVolume()) + "\n";
    text += "_musicVolume=" + Tessel::FormatRoundTripFloat(MusicVolume()) + "\n";
    // The class prefix separates the base class's store from this class's `_peristentResources`
    // line further down.
    text += "PlayerProfile._peristentResources=" + Tessel::PersistentStore::Dump(BasePersistentResources()) + "\n";
    text += "_starsConsumed=" + std::to_string(_starsConsumed) + "\n";
    text += "_gameMode=" + std::to_string(_gameMode) + "\n";
    text += "_levelResults=";
    if (_levelResults) {
        text += '[';
        bool first = true;
        for (const LevelResult& result : *_levelResults) {
            if (!first) text += ',';
            first = false;
            // One result prints as its name, won flag and stars, such as a won level with three
            // stars ending in ",true,3]".
            text += "[" + Tessel::DumpString(result.LevelName()) + "," + Bool(result.Complete()) + "," +
                    std::to_string(result.StarsCount()) + "]";
        }
        text += ']';
    } else {
        text += "null";
    }
    text += "\n_peristentResources=" + Tessel::PersistentStore::Dump(_peristentResources) + "\n";
    text += "_achievements=";
    if (_achievements) {
        text += '[';
        for (std::size_t i = 0; i < _achievements->size(); ++i) {
            if (i > 0) text += ',';
            text += Tessel::DumpString((*_achievements)[i]);
        }
        text += ']';
    } else {
        text += "null";
    }
    text += "\ncounters=";
    // Values only, in the order of Counters(); the third number is `_brokenRecords`.
    const std::array<int, 11> counters = Counters();
    for (std::size_t i = 0; i < counters.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(counters[i]);
    }
    text += "\n_equip=";
    if (_equip) {
        text += '{';
        bool first = true;
        for (const auto& [part, item] : *_equip) {
            if (!first) text += ',';
            first = false;
            // The slot prints as its number, so an item in Legs starts with "4:".
            text += std::to_string(static_cast<std::int32_t>(part)) + ":" + Tessel::DumpString(item);
        }
        text += '}';
    } else {
        text += "null";
    }
    text += '\n';
    return text;
}

}  // namespace Velora
