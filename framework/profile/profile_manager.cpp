// ProfileManager: loading, reconciling and saving the profile list and the active profile.
#include "framework/profile/profile_manager.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/platform/files.h"
#include "engine/platform/lock_file.h"
#include "framework/profile/profile_file_name.h"
#include "framework/profile/profile_format.h"

namespace Tessel {

// Keeps the profile list and one active profile in step with their files. Init loads the
// collection, matches its names against the folder and then loads the active profile; switching,
// renaming and deleting change the list and the files together. The active profile's path is built
// from _activeFileName, not from the name stored inside the profile, so those two members must
// change together. Saves go through WriteSavedFile, and a SaveGroup postpones their folder flush
// to the end of the operation. The folder path, the corruption notice and the instance lock are
// shared by the whole process and outlive any one manager.
VELORA_REGISTER_CLASS(ProfileManager)

namespace {

struct ClassWide {
    std::filesystem::path profilesPath;
    bool currentProfileCorrupted = false;
    std::string corruptedProfileName;
    Engine::LockFile instanceLock;
};

// Built on first use, so the folder can be set and the lock taken before a manager exists.
ClassWide& Statics() {
    static ClassWide statics;
    return statics;
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Keeps an unreadable file for inspection as "<file>.corrupt", replacing an older one.
void MoveAsideCorrupt(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code error;
    // The error-code overload does not throw, so a failed move is logged and loading goes on with
    // the file still in its place.
    std::filesystem::rename(path, aside, error);
    if (error) {
        Engine::Log::Error(
            Engine::Log::Format("Could not move the unreadable file {} aside: {}", Quoted(path), error.message()));
    } else {
        Engine::Log::Warning(Engine::Log::Format("Unreadable file {} kept as {}", Quoted(path), Quoted(aside)));
    }
}

// The file as read, or the reason it could not be read.
Engine::Result<ProfileFileContent> ReadFile(const std::filesystem::path& path) {
    Engine::Result<Engine::Bytes> bytes = Engine::Files::ReadBytes(path);
    if (!bytes) return Engine::Failure{bytes.Error()};
    return ProfileFormat::Read(bytes.Value());
}

// Removes one occurrence at most, and a name that is not listed is no error.
void RemoveFirst(std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) names.erase(found);
}

template <class T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

ProfileManager::~ProfileManager() = default;

// Every saved file is replaced through "<file>.tmp" in the same folder ("Anna.profile.tmp",
// "profiles.collection.tmp"): written, flushed and synced, then renamed over the file. The listing never
// takes such a name for a profile. Inside a SaveGroup the folder is flushed once when the group ends.
Engine::Result<> ProfileManager::WriteSavedFile(const std::filesystem::path& path, const Engine::Bytes& bytes) {
    const std::span<const std::uint8_t> content(bytes.data(), bytes.size());
    const std::string temporaryName = path.filename().string() + ".tmp";
    if (_saveGroupDepth == 0) return Engine::Files::WriteFileAtomic(path, content, temporaryName);
    Engine::Result<> written =
        Engine::Files::WriteFileAtomic(path, content, temporaryName, Engine::Files::FolderFlush::ByCaller);
    // A failed write renamed nothing that needs flushing, so its folder is not queued.
    if (written) {
        std::filesystem::path folder = path.parent_path();
        // A profile and the collection normally share a parent folder, so two saves leave one
        // entry. The list can hold more because the collection path is fixed in Init, while
        // profile paths follow ProfilesPath at the time of each save.
        if (!Contains(_foldersToFlush, folder)) _foldersToFlush.push_back(std::move(folder));
    }
    return written;
}

ProfileManager::SaveGroup::SaveGroup(ProfileManager& manager) : _manager(manager) { ++_manager._saveGroupDepth; }

ProfileManager::SaveGroup::~SaveGroup() {
    // Only the outermost group flushes: with two nested groups the inner one takes the depth from
    // 2 to 1 and returns, and the outer one takes it to 0 and goes on.
    if (--_manager._saveGroupDepth > 0) return;
    for (const std::filesystem::path& folder : _manager._foldersToFlush) {
        // The files are already in place, so a failed flush is only reported.
        if (Engine::Result<> flushed = Engine::Files::FlushFolder(folder); !flushed) {
            Engine::Log::Warning(flushed.Error());
        }
    }
    _manager._foldersToFlush.clear();
}

const std::filesystem::path& ProfileManager::ProfilesPath() { return Statics().profilesPath; }
void ProfileManager::SetProfilesPath(std::filesystem::path path) { Statics().profilesPath = std::move(path); }

bool ProfileManager::CurrentProfileCorrupted() { return Statics().currentProfileCorrupted; }
void ProfileManager::SetCurrentProfileCorrupted(bool corrupted) { Statics().currentProfileCorrupted = corrupted; }
const std::string& ProfileManager::CorruptedProfileName() { return Statics().corruptedProfileName; }
void ProfileManager::SetCorruptedProfileName(std::string name) { Statics().corruptedProfileName = std::move(name); }

bool ProfileManager::AcquireInstanceLock(const std::filesystem::path& folder) {
    Engine::LockFile& lock = Statics().instanceLock;
    // Asking again for the folder already locked answers from the held lock instead of opening the
    // file a second time.
    if (lock.IsLocked() && lock.Path() == folder / kLockFileName) return lock.IsWritable();
    const Engine::LockFile::OpenResult opened = lock.Open(folder / kLockFileName);
    if (!opened.locked || !opened.writable) {
        Engine::Log::Error(Engine::Log::Format("Could not take the single-instance lock {}: {}",
                                               Quoted(folder / kLockFileName),
                                               opened.locked ? "the file is read-only" : opened.error));
        // A lock that was obtained on a read-only file counts as a failure too, so it is given up
        // here rather than kept after returning false.
        lock.Close();
        return false;
    }
    return true;
}

void ProfileManager::ReleaseInstanceLock() { Statics().instanceLock.Close(); }

bool ProfileManager::HoldsInstanceLock() { return Statics().instanceLock.IsLocked(); }

// ProfilesPath must be set by now, because the collection path is derived from it once and kept.
// Clearing the members first means a repeated Init carries nothing over from the earlier load.
void ProfileManager::Init() {
    _profileCollectionPath = ProfilesPath() / kCollectionFileName;
    _profileCollection = ProfileCollection();
    _activeProfile.reset();
    _activeFileName.clear();
    _finalSaveDone = false;
    LoadProfileCollection();
}

// Both results are dropped because the save methods log their own failures, and a profile that
// cannot be saved must not keep the collection from being written.
void ProfileManager::FinalSave() {
    const SaveGroup group(*this);
    if (_activeProfile) (void)SaveActiveProfile();
    (void)SaveProfileCollection();
    _finalSaveDone = true;
}

void ProfileManager::OnApplicationQuit() {
    // An instance that is not the installed one writes nothing, so a spare manager cannot replace
    // the files with its own state.
    if (InstalledInstance() == this) FinalSave();
}

void ProfileManager::OnDestroy() {
    // Asked before the base class runs its teardown, so the answer does not depend on what that
    // does to the installed instance.
    const bool installed = InstalledInstance() == this;
    ApplicationSingleton<ProfileManager>::OnDestroy();
    if (installed) FinalSave();
}

const std::optional<std::string>& ProfileManager::ActiveProfileName() const {
    return _profileCollection.ActiveProfileName();
}

std::vector<std::string>& ProfileManager::GetProfileNames() { return _profileCollection.ProfileNames(); }

void ProfileManager::AdoptActiveProfile(std::unique_ptr<PlayerProfile> profile) {
    // The name is copied out before the pointer is moved on the next line; afterwards the
    // parameter is null. Passing null clears both members. The collection's list and active name
    // are left as they are.
    _activeFileName = profile ? profile->PlayerName() : std::string();
    _activeProfile = std::move(profile);
}

// Ends with a usable collection whatever is on disk: a missing folder is created, and a missing,
// unreadable or differently typed file gives an empty collection. Reconcile runs only for a
// collection that was actually read.
void ProfileManager::LoadProfileCollection() {
    const std::filesystem::path& folder = ProfilesPath();
    std::optional<ProfileCollection> read;
    if (!Engine::Files::IsFolder(folder)) {
        if (Engine::Result<> created = Engine::Files::CreateFolders(folder); !created) {
            Engine::Log::Error(Engine::Log::Format("Could not create the profile folder: {}", created.Error()));
        }
    } else if (Engine::Files::IsFile(_profileCollectionPath)) {
        Engine::Result<ProfileFileContent> content = ReadFile(_profileCollectionPath);
        if (!content) {
            Engine::Log::Error(Engine::Log::Format("Could not read the profile collection {}: {}",
                                                   Quoted(_profileCollectionPath), content.Error()));
            MoveAsideCorrupt(_profileCollectionPath);
        } else if (content.Value().collection) {
            read = std::move(content.Value().collection);
        }
    }

    if (read) {
        _profileCollection = std::move(*read);
        Reconcile();
    } else {
        _profileCollection = ProfileCollection();
    }

    const std::optional<std::string>& active = _profileCollection.ActiveProfileName();
    if (active && !active->empty()) LoadActiveProfile();
}

void ProfileManager::Reconcile() {
    const std::filesystem::path& folder = ProfilesPath();
    std::vector<std::string> onDisk;
    Engine::Result<std::vector<std::filesystem::path>> listed = Engine::Files::ListFiles(folder, kProfileExtension);
    if (!listed) {
        Engine::Log::Error(Engine::Log::Format("Could not list the profile folder: {}", listed.Error()));
    } else {
        const std::string extension = kProfileExtension;
        for (const std::filesystem::path& file : listed.Value()) {
            // Going through u8string gives the name as UTF-8 bytes on every platform, rather than
            // in the platform's narrow encoding.
            const std::u8string raw = file.filename().u8string();
            std::string fileName(raw.begin(), raw.end());
            // The listing is filtered by extension, so the cut fits: "Anna.profile" has 12
            // characters, less 8 for ".profile" leaves "Anna". A file called just ".profile"
            // yields the empty name, which is accepted.
            std::string name = fileName.substr(0, fileName.size() - extension.size());
            if (IsSafePlayerName(name)) onDisk.push_back(std::move(name));
        }
    }

    std::vector<std::string>& names = _profileCollection.ProfileNames();
    // Has to finish before the next loop, which moves strings out of onDisk and would leave
    // nothing to compare with. Names that survive keep their order, and newly found files go to
    // the end.
    std::erase_if(names, [&](const std::string& name) {
        if (!IsSafePlayerName(name)) {
            Engine::Log::Error(Engine::Log::Format("Profile name \"{}\" cannot name a file; it is left out", name));
            return true;
        }
        return !Contains(onDisk, name);
    });
    for (std::string& name : onDisk) {
        if (!Contains(names, name)) names.push_back(std::move(name));
    }
    const std::optional<std::string>& active = _profileCollection.ActiveProfileName();
    // The active name must be a listed one, so a dropped name falls back to the first in the list,
    // or to null when the list is empty.
    if (!active || !Contains(names, *active)) {
        _profileCollection.SetActiveProfileName(names.empty() ? std::nullopt : std::optional(names.front()));
    }
}

// Takes the name from the collection, so callers set the active name there first. The old profile
// is let go before anything is read, so each early return leaves no active profile.
void ProfileManager::LoadActiveProfile() {
    const std::string name = _profileCollection.ActiveProfileName().value_or(std::string());
    _activeProfile.reset();
    _activeFileName.clear();
    const std::optional<std::filesystem::path> path = ProfileFilePath(ProfilesPath(), name);
    if (!path) {
        Engine::Log::Error(Engine::Log::Format("Profile name \"{}\" cannot name a file; it is left out", name));
        RemoveFirst(_profileCollection.ProfileNames(), name);
        return;
    }
    Engine::Result<ProfileFileContent> content = ReadFile(*path);
    if (!content) {
        Engine::Log::Error(Engine::Log::Format("Could not read profile {}: {}", Quoted(*path), content.Error()));
        // Reading also fails when the file is simply absent, and then there is nothing to move
        // aside.
        if (Engine::Files::Exists(*path)) MoveAsideCorrupt(*path);
        SetCorruptedProfileName(name);
        // The name leaves the list but stays the collection's active name. Selecting it again
        // therefore takes the creation path in SetActiveProfileWith.
        RemoveFirst(_profileCollection.ProfileNames(), name);
        SetCurrentProfileCorrupted(true);
        return;
    }
    if (content.Value().profile) {
        _activeProfile = std::move(content.Value().profile);
        // The list name is kept even if the profile holds another one: a file "Anna.profile" whose
        // content says "Bob" is saved back to "Anna.profile".
        _activeFileName = name;
    }
}

bool ProfileManager::SaveActiveProfile() {
    if (!_activeProfile) return false;
    const std::optional<std::filesystem::path> path = ProfileFilePath(ProfilesPath(), _activeFileName);
    if (!path) {
        Engine::Log::Error(
            Engine::Log::Format("Profile name \"{}\" cannot name a file; the profile is not saved", _activeFileName));
        return false;
    }
    if (Engine::Result<> written = WriteSavedFile(*path, ProfileFormat::Write(*_activeProfile)); !written) {
        Engine::Log::Error(Engine::Log::Format("Could not save profile {}: {}", Quoted(*path), written.Error()));
        return false;
    }
    return true;
}

bool ProfileManager::SaveProfileCollection() {
    if (Engine::Result<> written = WriteSavedFile(_profileCollectionPath, ProfileFormat::Write(_profileCollection));
        !written) {
        Engine::Log::Error(Engine::Log::Format("Could not save the profile collection {}: {}",
                                               Quoted(_profileCollectionPath), written.Error()));
        return false;
    }
    return true;
}

// Replaces the object in memory, so pointers from GetActiveProfile are dangling after a successful
// call. _activeFileName stays, since the same file was read.
bool ProfileManager::ReloadActiveProfile() {
    const std::optional<std::filesystem::path> path = ProfileFilePath(ProfilesPath(), _activeFileName);
    Engine::Result<ProfileFileContent> content =
        path ? ReadFile(*path) : Engine::Result<ProfileFileContent>(Engine::Failure{"the name cannot name a file"});
    if (!content || !content.Value().profile) {
        Engine::Log::Error(
            Engine::Log::Format("Profile \"{}\" did not read back after saving ({}); the copy in "
                                "memory is kept",
                                _activeFileName, content ? "another class" : content.Error()));
        return false;
    }
    _activeProfile = std::move(content.Value().profile);
    return true;
}

void ProfileManager::SetActiveProfileWith(const std::string& profileName, const ProfileFactory& create) {
    if (!IsSafePlayerName(profileName)) {
        Engine::Log::Error(Engine::Log::Format("Profile name \"{}\" cannot name a file; not selected", profileName));
        return;
    }
    const SaveGroup group(*this);
    // The null test matters for the unnamed profile: with nothing active _activeFileName is empty,
    // and selecting "" would otherwise look like a save point.
    const bool savePoint = _activeProfile != nullptr && profileName == _activeFileName;
    // Stops before any state changes, so a profile that could not be written stays active in
    // memory instead of being replaced and lost.
    if (_activeProfile && !SaveActiveProfile()) return;
    // Must come before LoadActiveProfile below, which reads the name from the collection.
    _profileCollection.SetActiveProfileName(profileName);
    std::vector<std::string>& names = _profileCollection.ProfileNames();
    if (Contains(names, profileName)) {
        if (savePoint) {
            (void)ReloadActiveProfile();
        } else {
            LoadActiveProfile();
        }
    } else {
        // The new profile lives in memory until the next save of the active profile; only the
        // collection, which now lists it, is written here.
        std::unique_ptr<PlayerProfile> profile = create();
        profile->SetPlayerName(profileName);
        _activeProfile = std::move(profile);
        _activeFileName = profileName;
        names.push_back(profileName);
    }
    (void)SaveProfileCollection();
}

bool ProfileManager::RenameActiveProfile(const std::string& profileName) {
    if (!_activeProfile) {
        Engine::Log::Error("There is no active profile to rename");
        return false;
    }
    const std::optional<std::filesystem::path> newPath = ProfileFilePath(ProfilesPath(), profileName);
    if (!newPath) {
        Engine::Log::Error(Engine::Log::Format("Profile name \"{}\" cannot name a file; not renamed", profileName));
        return false;
    }
    const std::string oldName = _activeFileName;
    std::vector<std::string>& names = _profileCollection.ProfileNames();
    // The current name is let through, and the call then just rewrites the same file.
    if (profileName != oldName && Contains(names, profileName)) {
        Engine::Log::Error(Engine::Log::Format(
            "A profile named \"{}\" exists already; the active profile is not renamed", profileName));
        return false;
    }
    const SaveGroup group(*this);
    // The new name is put on a copy, so a failed write can return with the active profile and its
    // name unchanged.
    std::unique_ptr<PlayerProfile> renamed = _activeProfile->Clone();
    renamed->SetPlayerName(profileName);
    if (Engine::Result<> written = WriteSavedFile(*newPath, ProfileFormat::Write(*renamed)); !written) {
        Engine::Log::Error(Engine::Log::Format("Could not save profile {}: {}", Quoted(*newPath), written.Error()));
        return false;
    }
    _activeProfile = std::move(renamed);
    _activeFileName = profileName;
    const auto found = std::find(names.begin(), names.end(), oldName);
    // Overwrites the entry in place to keep its position: renaming Anna to Cleo in [Anna, Bob]
    // gives [Cleo, Bob].
    if (found != names.end()) *found = profileName;
    _profileCollection.SetActiveProfileName(profileName);
    (void)SaveProfileCollection();

    if (const std::optional<std::filesystem::path> oldPath = ProfileFilePath(ProfilesPath(), oldName)) {
        std::error_code error;
        // On a file system that ignores case, "anna.profile" and "Anna.profile" are one file, and
        // deleting the old path would delete the profile just written. The same holds when the
        // name did not change. An error yields false, so removal of the old path is then still
        // tried.
        const bool sameFile = std::filesystem::equivalent(*oldPath, *newPath, error);
        if (!sameFile) {
            if (Engine::Result<> deleted = Engine::Files::Delete(*oldPath); !deleted) {
                Engine::Log::Error(Engine::Log::Format("Could not remove the old profile file: {}", deleted.Error()));
            }
        }
    }
    return true;
}

bool ProfileManager::DeleteProfileWith(const std::string& profileName, const ProfileFactory& create) {
    std::vector<std::string>& names = _profileCollection.ProfileNames();
    const auto found = std::find(names.begin(), names.end(), profileName);
    // Counts what would remain: one listed name that matches gives 1 - 1 = 0 and is refused, while
    // one that does not match gives 1 - 0 = 1 and goes on. This also guarantees that names.front()
    // below exists.
    if (names.size() - (found != names.end() ? 1 : 0) == 0) {
        Engine::Log::Error(Engine::Log::Format("Profile \"{}\" is the only one and is not deleted", profileName));
        return false;
    }
    if (found != names.end()) names.erase(found);
    const std::optional<std::string>& active = _profileCollection.ActiveProfileName();
    if (active && *active == profileName) {
        // The profile goes away: it is not written again before the switch.
        _activeProfile.reset();
        _activeFileName.clear();
        // With no active profile the switch skips its save step and goes straight to loading the
        // first remaining name, then writes the collection.
        SetActiveProfileWith(names.front(), create);
    }
    // A name that cannot form a path deletes nothing. A failed delete is logged and the result is
    // still true, because the name has already left the list.
    if (const std::optional<std::filesystem::path> path = ProfileFilePath(ProfilesPath(), profileName)) {
        if (Engine::Result<> deleted = Engine::Files::Delete(*path); !deleted) {
            Engine::Log::Error(Engine::Log::Format("Could not delete profile file: {}", deleted.Error()));
        }
    }
    return true;
}

}  // namespace Tessel
