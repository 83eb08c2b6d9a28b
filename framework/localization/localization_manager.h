// LocalizationManager: loads one language table at a time, answers key lookups and holds the language's pictures.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "framework/core/application_singleton.h"
#include "framework/localization/language.h"
#include "framework/localization/locale.h"

namespace Tessel {

// Files, under the localization root (the folder `LocalizationPath` of the installed data):
//   <Language name>/locale.csv   the language's text table (LocaleTableReader gives the format)
//   Default/locale.csv           used when neither the wanted language nor English can be read
//   **/*.png in a language's folder (or in Default): its pictures, keyed by file name with extension
//
// Language choice: a language other than Unknown is used as asked; for Unknown, the language named by the
// setting "Languege" when that is a language name, else the operating system's language.
//
// Loading falls back from the chosen language to English, then to the default table (an unreadable default
// table gives an empty table); the language actually loaded is remembered under "Languege". Until the first
// table is installed `GetString` returns keys unchanged and `IsInited` is false. Each load replaces the
// current table completely; its pictures then refill from the new language's folder.
//
// The state is class-wide (one per application run); every routine runs on the main thread.
class LocalizationManager final : public ApplicationSingleton<LocalizationManager> {
    VELORA_CLASS(LocalizationManager, ApplicationSingleton<LocalizationManager>)

public:
    // The localization root's folder name inside the installed data.
    static constexpr std::string_view LocalizationPath = "Localization";
    static constexpr std::string_view kTableFileName = "locale.csv";
    static constexpr std::string_view kDefaultFolder = "Default";
    static constexpr std::string_view kSettingsKey = "Languege";

    // Starts LoadLocale(Unknown) on the manager (at once when its object is live, else when it is enabled).
    void Init() override;
    void OnEnable() override;

    // The routines; start them on the manager (StartLoadLocale) or await them from another routine.
    static Engine::Routine LoadLocale(Language language);
    static Engine::Routine LoadImages(Language language);
    // Starts LoadLocale(language) on the manager; an empty handle when there is no manager.
    static Engine::RoutineHandle StartLoadLocale(Language language);

    // The current table's text for `key`; the key itself when no table is installed yet, the key is empty,
    // or the table lacks it.
    [[nodiscard]] static std::string GetString(std::string_view key);
    // The current table's picture stored under `imageName` (with ".png"), or null.
    [[nodiscard]] static Engine::Sprite* GetImage(std::string_view imageName);

    [[nodiscard]] static bool IsInited();
    [[nodiscard]] static Language CurrentLanguege();
    // Sets the loaded language and stores its English name under "Languege" in the settings.
    static void SetCurrentLanguege(Language language);
    // The language that LoadLocale(language) would try first.
    [[nodiscard]] static Language ChooseLanguage(Language language);

    [[nodiscard]] static const Locale* CurrentLocale();
    // The folder address ("file://...") of the loaded language and its table.
    [[nodiscard]] static const std::string& LoadedFolderUrl();

    // Lookups over the loaded table for authoring aids and tools: at most the first 15 keys (picture names),
    // in table order (name order), that contain `part` (case-sensitive). GetImagesList starts a load when no
    // table is loaded.
    [[nodiscard]] static std::vector<std::string> GetKeysList(std::string_view part);
    [[nodiscard]] static std::vector<std::string> GetImagesList(std::string_view part);
    // An empty text (not the key) for a key the loaded table lacks.
    [[nodiscard]] static std::string GetStringInEditor(std::string_view key);
    [[nodiscard]] static Engine::Sprite* GetImageInEditor(std::string_view imageName);
    // Reads the named pictures of the loaded language at once.
    static void LoadImagesInEditor(const std::vector<std::string>& imageNames);

    // The localization root: the folder set here, else the installed data folder joined with LocalizationPath.
    [[nodiscard]] static std::filesystem::path RootFolder();
    // Tests and tools point the manager at another root; an empty path restores the default.
    static void SetRootFolder(std::filesystem::path folder);

    // Replaces every "\n" (the two characters backslash and n) with a line break.
    [[nodiscard]] static std::string ExpandLineBreaks(std::string_view text);

private:
    void StartInitialLoad();
    static std::unique_ptr<Engine::Sprite> DecodeImage(const std::filesystem::path& file,
                                                       const std::vector<std::uint8_t>& bytes);
    static std::vector<std::filesystem::path> ImageFiles(const std::filesystem::path& folder);
    static std::filesystem::path LanguageFolder(Language language);

    bool _initialLoadPending = false;
};

}  // namespace Tessel
