// LocalizationManager: language choice, table loading with its fallbacks, picture loading and lookups.
#include "framework/localization/localization_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/log/log.h"
#include "engine/platform/file_request.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/settings.h"
#include "engine/platform/system_language.h"
#include "engine/render/image.h"
#include "engine/runtime/lifecycle.h"
#include "engine/runtime/runtime.h"
#include "framework/core/event_manager.h"
#include "framework/localization/locale_table_reader.h"
#include "framework/localization/localization_event.h"
#include "framework/localization/localization_key.h"

namespace Tessel {

namespace {

// Picks a language, reads its table with fallbacks, then adds its pictures one at a time while
// lookups already work. LoadLocale and LoadImages are routines that suspend during file reads, so
// the shared state can change between their steps. Lookups, lists and editor helpers read that
// state through Shared, which starts afresh for each new runtime. A finished load remembers its
// language in the settings, where ChooseLanguage finds it the next time Unknown is asked for.
constexpr std::size_t kListLimit = 15;

// Class-wide state, tied to the runtime it was made in so that every test's runtime starts clean.
struct LocalizationState {
    // Starts with all bits set so that it differs from the 0 that Shared uses when there is no
    // runtime.
    std::uint64_t runtimeId = ~std::uint64_t{0};
    // LoadLocale sets this and loadedLocale to the same table. Game lookups read this one, while
    // the lists and editor helpers read loadedLocale.
    std::shared_ptr<Locale> currentLocale;
    std::shared_ptr<Locale> loadedLocale;
    std::pair<std::string, std::shared_ptr<Locale>> localeTuple;
    bool isInited = false;
    Language currentLanguege = Language::Unknown;
};

// Go through this function for each access instead of keeping pointers into a table: a change of
// runtime resets the object in place and drops its hold on the tables.
LocalizationState& Shared() {
    static LocalizationState state;
    const Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    const std::uint64_t id = runtime != nullptr ? runtime->Id() : 0;
    if (state.runtimeId != id) {
        state = LocalizationState{};
        state.runtimeId = id;
    }
    return state;
}

// Kept outside LocalizationState, so an override survives a change of runtime.
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

std::string FolderUrl(const std::filesystem::path& folder) { return "file://" + folder.generic_string(); }

// Unknown stands for the default folder here, unlike LanguageName(Unknown), which LoadLocale uses
// for its first attempt.
std::string FolderName(Language language) {
    return language == Language::Unknown ? std::string(LocalizationManager::kDefaultFolder)
                                         : std::string(LanguageName(language));
}

void Dispatch(LocalizationEventType type) {
    // When nothing is running no event goes out, so code there has to look at the state itself
    // after a load.
    if (!Engine::PlatformInfo::IsRunning()) return;
    if (EventManager* hub = EventManager::Instance()) hub->DispatchEvent(LocalizationEvent(type));
}

// The text of one table file; a failed read gives an empty text.
std::string TableText(const Engine::FileRequest& request) {
    const Engine::Bytes& bytes = request.Data();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

void LocalizationManager::Init() {
    _initialLoadPending = true;
    // On an inactive object the flag stays set and OnEnable starts the load later.
    if (Engine::Lifecycle::IsLive(GetGameObject()) && GetGameObject().ActiveInHierarchy()) StartInitialLoad();
}

void LocalizationManager::OnEnable() {
    // The instance check keeps a component that is not the installed manager from loading tables.
    if (_initialLoadPending && InstalledInstance() == this) StartInitialLoad();
}

void LocalizationManager::StartInitialLoad() {
    // Cleared first, so that enabling the object again does not load a second time.
    _initialLoadPending = false;
    StartRoutine(LoadLocale(Language::Unknown));
}

Engine::RoutineHandle LocalizationManager::StartLoadLocale(Language language) {
    LocalizationManager* manager = Instance();
    if (manager == nullptr) return {};
    return manager->StartRoutine(LoadLocale(language));
}

// An explicit language wins, then the remembered one, then the system's. A remembered name that
// does not parse is passed over as if none were saved.
Language LocalizationManager::ChooseLanguage(Language language) {
    if (language != Language::Unknown) return language;
    if (Engine::Settings::HasKey(kSettingsKey)) {
        if (auto remembered = ParseLanguageName(Engine::Settings::GetString(kSettingsKey))) return *remembered;
    }
    return LanguageFromTag(Engine::SystemLanguage());
}

std::filesystem::path LocalizationManager::RootFolder() {
    if (!RootOverride().empty()) return RootOverride();
    return Engine::Paths::InstalledDataFolder() / std::string(LocalizationPath);
}

// An empty path removes the override and brings back the installed data folder.
void LocalizationManager::SetRootFolder(std::filesystem::path folder) { RootOverride() = std::move(folder); }

std::filesystem::path LocalizationManager::LanguageFolder(Language language) {
    return RootFolder() / FolderName(language);
}

// Tries up to three tables: if German is chosen and has no readable file, English is read next and
// the default folder last. When two loads overlap, the one that finishes last sets the current
// table.
Engine::Routine LocalizationManager::LoadLocale(Language language) {
    const Language chosen = ChooseLanguage(language);
    Language loaded = chosen;
    // The chosen language's own folder first (for Unknown that is "Unknown", which installs do not have, so an
    // unknown system language reaches English before the default table).
    auto request =
        Engine::FileRequest::Read(RootFolder() / std::string(LanguageName(chosen)) / std::string(kTableFileName),
                                  LocaleTableReader::kMaxTableBytes);
    co_await request.Wait();
    // When English itself was chosen its file has just failed, so the default table comes next
    // without a second read.
    if (request.Failed() && chosen != Language::English) {
        loaded = Language::English;
        request = Engine::FileRequest::Read(LanguageFolder(loaded) / std::string(kTableFileName),
                                            LocaleTableReader::kMaxTableBytes);
        co_await request.Wait();
    }
    if (request.Failed()) {
        loaded = Language::Unknown;
        request = Engine::FileRequest::Read(LanguageFolder(loaded) / std::string(kTableFileName),
                                            LocaleTableReader::kMaxTableBytes);
        co_await request.Wait();
        // The load still goes on: an empty table is installed, IsInited becomes true and GetString
        // hands back the keys.
        if (request.Failed()) Engine::Log::Warning("No language table could be read: " + request.Error());
    }
    // Saves the language that was really read, not the one asked for, so after a fallback to
    // English the next load with Unknown asks for English.
    SetCurrentLanguege(loaded);

    LocaleTable table = LocaleTableReader::Parse(TableText(request));
    for (const std::string& message : table.messages) {
        Engine::Log::Warning(request.Path().generic_string() + ": " + message);
    }
    if (!table.duplicates.empty()) Engine::Log::Error(LocaleTableReader::DuplicatesMessage(table));

    // The table is installed before StringsLoaded goes out, so listeners read the new texts.
    auto locale = std::make_shared<Locale>(loaded, std::move(table.strings), std::move(table.keys));
    // Fetched after the last file wait, and nothing suspends until the event is out, so the fields
    // below change together as far as other routines can see.
    LocalizationState& state = Shared();
    state.localeTuple = {FolderUrl(LanguageFolder(loaded)), locale};
    state.currentLocale = locale;
    state.loadedLocale = locale;
    state.isInited = true;
    Dispatch(LocalizationEventType::StringsLoaded);

    // Unknown makes ChooseLanguage read back the name that SetCurrentLanguege saved above. Without
    // an installed manager no pictures are loaded here.
    if (LocalizationManager* manager = InstalledInstance()) manager->StartRoutine(LoadImages(Language::Unknown));
    co_await Engine::WaitForNextFrame{};
}

std::vector<std::filesystem::path> LocalizationManager::ImageFiles(const std::filesystem::path& folder) {
    constexpr auto platform = Engine::PlatformInfo::CurrentPlatform();
    if constexpr (platform == Engine::PlatformKind::Android || platform == Engine::PlatformKind::IOS ||
                  platform == Engine::PlatformKind::MacOS) {
        // Packaged data cannot be listed there: the pictures every language ships.
        return {folder / std::string(ImageKey("QV.png")), folder / std::string(ImageKey("down logo.png")),
                folder / std::string(ImageKey("top logo.png"))};
    }
    // A folder that cannot be listed gives an empty list, so the table works without pictures.
    auto listed = Engine::Files::ListFilesRecursive(folder, ".png");
    if (!listed) {
        Engine::Log::Info("Cant use system.IO");
        return {};
    }
    return std::move(listed).Value();
}

std::unique_ptr<Engine::Sprite> LocalizationManager::DecodeImage(const std::filesystem::path& file,
                                                                 const std::vector<std::uint8_t>& bytes) {
    Engine::Image picture;
    std::string error;
    // A picture that decodes but has no content is refused too; error may then be empty, which the
    // message allows for.
    if (!Engine::ImageFile::Decode(bytes, picture, error) || picture.Empty()) {
        Engine::Log::Warning("The localized picture " + file.generic_string() + " cannot be decoded" +
                             (error.empty() ? std::string() : ": " + error) + "; it is not shown");
        return nullptr;
    }
    return Engine::Sprite::CreateFromImage(picture, {0.0f, 0.0f}, 100.0f, file.filename().string());
}

Engine::Routine LocalizationManager::LoadImages(Language language) {
    const Language chosen = ChooseLanguage(language);
    // The pictures belong to the table that is current now; a newer load replaces both, and this routine then
    // stops rather than put this language's pictures into another language's table.
    const std::weak_ptr<Locale> target = Shared().currentLocale;
    for (const std::filesystem::path& file : ImageFiles(LanguageFolder(chosen))) {
        auto request = Engine::FileRequest::Read(file);
        co_await request.Wait();
        const std::shared_ptr<Locale> locale = target.lock();
        // Checked after every wait, as the table can change during it. The lock fails once the old
        // table is gone; the comparison catches one that something else still holds.
        if (!locale || locale != Shared().currentLocale) co_return;
        if (request.Failed()) {
            Engine::Log::Warning("The localized picture cannot be read: " + request.Error() + "; it is not shown");
            continue;
        }
        const std::string name = file.filename().string();
        // Pictures are keyed by file name without folder, so of "a/x.png" and "b/x.png" only the
        // first one added is kept.
        if (locale->HasImage(name)) continue;
        auto sprite = DecodeImage(file, request.Data());
        if (!sprite) continue;
        locale->AddImage(name, std::move(sprite));
        // Sent after the picture is added, once per picture, so a listener can already find it
        // with GetImage.
        Dispatch(LocalizationEventType::ImageLoaded);
    }
}

// A missing text shows as its key: GetString("play") returns "play" before a table is loaded or
// when the table lacks that key.
std::string LocalizationManager::GetString(std::string_view key) {
    if (key.empty()) return {};
    const LocalizationState& state = Shared();
    if (!state.currentLocale) return std::string(key);
    const std::string* text = state.currentLocale->FindString(std::string(key));
    return text != nullptr ? *text : std::string(key);
}

// The sprite belongs to the table and the caller must not delete it. Ask again after a new load,
// since the old table may be gone.
Engine::Sprite* LocalizationManager::GetImage(std::string_view imageName) {
    const LocalizationState& state = Shared();
    if (!state.currentLocale || imageName.empty()) return nullptr;
    return state.currentLocale->FindImage(std::string(imageName));
}

bool LocalizationManager::IsInited() { return Shared().isInited; }

Language LocalizationManager::CurrentLanguege() { return Shared().currentLanguege; }

void LocalizationManager::SetCurrentLanguege(Language language) {
    Shared().currentLanguege = language;
    Engine::Settings::SetString(kSettingsKey, LanguageName(language));
}

const Locale* LocalizationManager::CurrentLocale() { return Shared().currentLocale.get(); }

// Refers into the shared state, so the string changes with the next load; copy it to keep it.
const std::string& LocalizationManager::LoadedFolderUrl() { return Shared().localeTuple.first; }

std::vector<std::string> LocalizationManager::GetKeysList(std::string_view part) {
    std::vector<std::string> keys;
    const LocalizationState& state = Shared();
    if (!state.loadedLocale) return keys;
    for (const std::string& key : state.loadedLocale->Keys()) {
        if (keys.size() == kListLimit) break;
        // The match is case-sensitive and may be anywhere in the key; an empty part matches every
        // key, giving the first 15.
        if (key.find(part) != std::string::npos) keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> LocalizationManager::GetImagesList(std::string_view part) {
    std::vector<std::string> names;
    const LocalizationState& state = Shared();
    if (!state.loadedLocale) {
        // The load finishes later, so this call returns nothing and the caller has to ask again.
        StartLoadLocale(Language::Unknown);
        return names;
    }
    for (const auto& [name, sprite] : state.loadedLocale->Images()) {
        (void)sprite;
        if (names.size() == kListLimit) break;
        if (name.find(part) != std::string::npos) names.push_back(name);
    }
    return names;
}

// Unlike GetString, a missing key gives an empty text, so the caller can tell it apart from a
// translated one.
std::string LocalizationManager::GetStringInEditor(std::string_view key) {
    const LocalizationState& state = Shared();
    if (!state.loadedLocale) return {};
    const std::string* text = state.loadedLocale->FindString(std::string(key));
    return text != nullptr ? *text : std::string();
}

Engine::Sprite* LocalizationManager::GetImageInEditor(std::string_view imageName) {
    const LocalizationState& state = Shared();
    if (!state.loadedLocale) return nullptr;
    return state.loadedLocale->FindImage(std::string(imageName));
}

// Adds only the named pictures to the loaded table, and they are there when the call returns. No
// event is sent.
void LocalizationManager::LoadImagesInEditor(const std::vector<std::string>& imageNames) {
    const LocalizationState& state = Shared();
    if (!state.loadedLocale) return;
    for (const std::filesystem::path& file : ImageFiles(LanguageFolder(state.loadedLocale->GetLanguage()))) {
        const std::string name = file.filename().string();
        // Filtering before the read keeps pictures nobody asked for from being read and decoded.
        if (std::find(imageNames.begin(), imageNames.end(), name) == imageNames.end()) continue;
        if (state.loadedLocale->HasImage(name)) continue;
        auto request = Engine::FileRequest::Read(file);
        // Finishes the read on the spot, since this is a plain function that cannot suspend like
        // LoadImages.
        request.Complete();
        if (request.Failed()) {
            Engine::Log::Warning("The localized picture cannot be read: " + request.Error());
            continue;
        }
        if (auto sprite = DecodeImage(file, request.Data())) state.loadedLocale->AddImage(name, std::move(sprite));
    }
}

std::string LocalizationManager::ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Turns the two characters backslash and n into one line break, so the four characters
        // a\nb become three. A backslash at the very end is kept, and of two backslashes before an
        // n the first is kept while the second forms the break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::LocalizationManager)
