// ProfileManager: the run-wide owner of the profile list, the active profile and their files.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/result.h"
#include "framework/core/application_singleton.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_collection.h"

namespace Tessel {

// Keeps the names of all profiles ("profiles.collection") and exactly one active profile in memory, and
// reads and writes them in the profile folder `ProfilesPath()`, which must be set before the instance is
// first requested.
//
// Files are never half-written or deleted: every save writes "<file>.tmp" beside the target and renames it
// over the target; a file that cannot be read is moved aside to "<file>.corrupt". A save point
// (SetActiveProfile with the active name) writes the profile, reads it back into a fresh object that
// replaces the one in memory, and writes the collection, so callers fetch the active profile each time
// they use it and never keep it across a save point.
//
// Player names reach paths only through ProfileFileName (framework/profile/profile_file_name.h): a listed
// name that is not a safe file name is dropped from the list with a log line and its file left alone.
class ProfileManager final : public ApplicationSingleton<ProfileManager> {
    VELORA_CLASS(ProfileManager, ApplicationSingleton<ProfileManager>)

public:
    static constexpr const char* kCollectionFileName = "profiles.collection";
    static constexpr const char* kProfileExtension = ".profile";
    static constexpr const char* kLockFileName = "unique.tmp";

    ProfileManager() = default;
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;
    ~ProfileManager() override;

    // The profile folder of this run.
    [[nodiscard]] static const std::filesystem::path& ProfilesPath();
    static void SetProfilesPath(std::filesystem::path path);

    // Set when the active profile's file could not be read; cleared by the profile error window.
    [[nodiscard]] static bool CurrentProfileCorrupted();
    static void SetCurrentProfileCorrupted(bool corrupted);
    // The name of the profile whose file could not be read.
    [[nodiscard]] static const std::string& CorruptedProfileName();
    static void SetCorruptedProfileName(std::string name);

    // Takes the single-instance lock "unique.tmp" in `folder` (an operating-system lock held until the
    // process ends or ReleaseInstanceLock; a crashed process holds nothing). Returns false when another
    // process holds it or the file cannot be opened for writing.
    static bool AcquireInstanceLock(const std::filesystem::path& folder);
    static void ReleaseInstanceLock();
    [[nodiscard]] static bool HoldsInstanceLock();

    // Sets the collection path and loads the collection (and the active profile it names).
    void Init() override;
    // Final save at application end: the active profile (when there is one), then the collection. It runs
    // at the quit notice and again when the manager is destroyed, so that neither order of teardown loses
    // a change.
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The collection's active name; null when none.
    [[nodiscard]] const std::optional<std::string>& ActiveProfileName() const;
    // The collection's own list (live).
    [[nodiscard]] std::vector<std::string>& GetProfileNames();

    // The active profile when it is a T; null when there is none or it is another class.
    template <class T>
    [[nodiscard]] T* GetActiveProfile() {
        return dynamic_cast<T*>(_activeProfile.get());
    }

    // Makes `profileName` the active profile: saves the current one, loads the named one when it is
    // listed, else creates a new default T with that name and lists it; then writes the collection.
    // With the active profile's own name this is a save point.
    template <class T>
    void SetActiveProfile(const std::string& profileName) {
        static_assert(std::is_base_of_v<PlayerProfile, T>, "profiles derive from PlayerProfile");
        SetActiveProfileWith(profileName, [] { return std::make_unique<T>(); });
    }

    // Renames the active profile: writes it under the new name, then the collection, then removes the old
    // file. Returns false (and changes nothing) when the name is not a safe file name or the write fails.
    bool RenameActiveProfile(const std::string& profileName);

    // Removes `profileName` from the list and moves its file away; when it was active, the first remaining
    // name becomes active. Refused (false, logged) when it would leave no profile.
    template <class T>
    bool DeleteProfile(const std::string& profileName) {
        static_assert(std::is_base_of_v<PlayerProfile, T>, "profiles derive from PlayerProfile");
        return DeleteProfileWith(profileName, [] { return std::make_unique<T>(); });
    }

    // Internal steps, public for the shell and tests.
    void LoadProfileCollection();
    void LoadActiveProfile();
    // Each returns whether the file now holds what is in memory; failures are logged.
    bool SaveActiveProfile();
    bool SaveProfileCollection();

    // Makes `profile` the active profile without reading or writing any file (tools and tests).
    void AdoptActiveProfile(std::unique_ptr<PlayerProfile> profile);

    // The list name the active profile was loaded or created with (its file stem); empty when none.
    [[nodiscard]] const std::string& ActiveFileName() const { return _activeFileName; }

    [[nodiscard]] const ProfileCollection& Collection() const { return _profileCollection; }
    [[nodiscard]] const std::filesystem::path& ProfileCollectionPath() const { return _profileCollectionPath; }

private:
    using ProfileFactory = std::function<std::unique_ptr<PlayerProfile>()>;

    // The saves made while one is alive (nested ones included) share one flush of their folder when the
    // outermost ends: each file is still written, synced and renamed on its own, so every file is always
    // either its old or its new content, and all renames are durable once the operation returns.
    class SaveGroup {
    public:
        explicit SaveGroup(ProfileManager& manager);
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;
        ~SaveGroup();

    private:
        ProfileManager& _manager;
    };

    // Replaces the file atomically through "<file>.tmp"; inside a SaveGroup the folder flush waits for it.
    Engine::Result<> WriteSavedFile(const std::filesystem::path& path, const Engine::Bytes& bytes);

    void SetActiveProfileWith(const std::string& profileName, const ProfileFactory& create);
    bool DeleteProfileWith(const std::string& profileName, const ProfileFactory& create);
    // Reads the just-saved active profile back; on failure the copy in memory stays (logged).
    bool ReloadActiveProfile();
    // Drops listed names that have no file or cannot name one, and lists files that are not listed.
    void Reconcile();
    void FinalSave();

    std::filesystem::path _profileCollectionPath;
    ProfileCollection _profileCollection;
    std::unique_ptr<PlayerProfile> _activeProfile;
    // The list name the active profile was loaded or created with: its file name, whatever name it holds.
    std::string _activeFileName;
    bool _finalSaveDone = false;
    int _saveGroupDepth = 0;
    std::vector<std::filesystem::path> _foldersToFlush;
};

}  // namespace Tessel
