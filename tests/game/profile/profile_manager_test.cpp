// ProfileManager with the game's profile: start-up, reconciliation with the folder, save points, rename,
// delete, unreadable files, failed writes, unsafe names, the single-instance lock and the final save.
#include "framework/profile/profile_manager.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/lock_file.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/profile/nrbf/object_writer.h"
#include "game/profile/velora_player_profile.h"
#include "tests/game/profile/profile_test_support.h"

namespace GameTest {

namespace {

using Tessel::ProfileManager;
using ::testing::ElementsAre;
using Velora::VeloraPlayerProfile;

// One run of the game: a runtime whose end destroys the manager (the final save).
struct GameRun {
    // The members are built before this body runs, so the flag is set once the runtime and the
    // driver exist.
    GameRun() { Engine::PlatformInfo::SetRunning(true); }
    Engine::Runtime runtime;
    // The driver refers to the runtime, so it is declared after it and destroyed before it.
    Engine::HeadlessDriver driver{runtime, 0.1f};
};

// Caps the size of files this process writes while alive; writes past it fail instead of raising a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        // The signal is ignored before the limit drops. By default SIGXFSZ ends the process;
        // ignored, it lets the write return an error that the code under test can handle.
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _previous;
        // Lowering the soft limit alone leaves the hard limit in place, so the destructor can
        // raise it again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A copy would restore the limit and the handler a second time, possibly while another
    // instance still relies on its own.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        // The handler comes back after the limit is lifted, so no write meets the low limit with
        // the signal active.
        std::signal(SIGXFSZ, _handler);
    }

private:
    rlimit _previous{};
    void (*_handler)(int) = nullptr;
};

// A profile whose file the game's reader refuses (an extra member), to make a read-back fail.
class UnreadableOnceWritten : public VeloraPlayerProfile {
public:
    void WriteMembers(Tessel::Nrbf::ObjectWriter& writer) const override {
        // The regular members come first, so the file differs from a readable one in the extra
        // member alone.
        VeloraPlayerProfile::WriteMembers(writer);
        writer.Int32("_notSaved", 1);
    }
};

// The profiles path, the corrupted flag and name, the instance lock and the quit request are
// static state that outlives a test, so the fixture resets them around each one. A manager lives
// only as long as the GameRun a test creates.
class ProfileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because a later setenv may invalidate the pointer that
        // getenv returned.
        if (const char* home = std::getenv("VELORA_HOME")) _home = home;
        // The folder is only named here, not created; the Write helpers create it when a test
        // wants files before the run starts.
        ProfileManager::SetProfilesPath(Folder());
        ProfileManager::SetCurrentProfileCorrupted(false);
        ProfileManager::SetCorruptedProfileName("");
        ProfileManager::ReleaseInstanceLock();
        Engine::Application::ClearQuitRequest();
    }
    void TearDown() override {
        if (_home) ::setenv("VELORA_HOME", _home->c_str(), 1);
        // This runs before the fixture's members are destroyed, so the lock is let go while the
        // scratch folder still exists.
        ProfileManager::ReleaseInstanceLock();
        Engine::Application::ClearQuitRequest();
    }

    [[nodiscard]] std::filesystem::path Folder() const { return _scratch.Path() / "QV"; }
    [[nodiscard]] std::filesystem::path File(const std::string& name) const { return Folder() / name; }

    // The file name and the player name inside it are separate arguments, so a test can make them
    // disagree.
    void WriteProfile(const std::string& name, const std::string& playerName, float stars = 0.0f) const {
        std::filesystem::create_directories(Folder());
        VeloraPlayerProfile profile;
        profile.SetPlayerName(playerName);
        profile.SavePersistentResourceCount("Stars", stars);
        ASSERT_TRUE(Engine::Files::WriteFileAtomic(File(name + ".profile"), Tessel::ProfileFormat::Write(profile)));
    }
    // An active name of "" means the unnamed profile, while nullopt means that no profile is
    // active; the two are not interchangeable.
    void WriteCollection(std::optional<std::string> active, std::vector<std::string> names) const {
        std::filesystem::create_directories(Folder());
        Tessel::ProfileCollection collection;
        collection.SetActiveProfileName(std::move(active));
        collection.ProfileNames() = std::move(names);
        ASSERT_TRUE(
            Engine::Files::WriteFileAtomic(File("profiles.collection"), Tessel::ProfileFormat::Write(collection)));
    }
    void WriteGarbage(const std::string& name) const {
        std::filesystem::create_directories(Folder());
        ASSERT_TRUE(Engine::Files::WriteFileAtomic(File(name), std::string_view("not a profile at all")));
    }
    // Reads the file rather than asking the manager, so a test can tell what was saved from what
    // is only in memory. A file without a collection in it yields a default one.
    [[nodiscard]] Tessel::ProfileCollection CollectionOnDisk() const {
        Tessel::ProfileFileContent content = ReadContent(Engine::Files::ReadBytes(File("profiles.collection")).Value());
        return content.collection.value_or(Tessel::ProfileCollection());
    }
    // Directory iteration has no defined order, so the names are sorted before tests compare them.
    // Folders are listed too, which matters where a test puts a folder in a file's place.
    [[nodiscard]] std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Needs a running manager with an active profile, since neither pointer is checked. The
    // profile is looked up on each call, so the result is right even after a save point has
    // replaced the object.
    static float Stars() {
        return ProfileManager::Instance()->GetActiveProfile<VeloraPlayerProfile>()->GetPersistentResourceCount("Stars");
    }

    ScratchFolder _scratch;
    std::optional<std::string> _home;
};

}  // namespace

TEST_F(ProfileManagerTest, FirstStartCreatesTheFolderListsTheUnnamedProfileAndWritesItAtTheFirstSavePoint) {
    const std::string home = (_scratch.Path() / "home").string();
    ::setenv("VELORA_HOME", home.c_str(), 1);
    GameRun run;
    ASSERT_TRUE(VeloraPlayerProfile::Initialize());
    // Initialize has moved the path from the fixture's folder to one derived from VELORA_HOME, so
    // this test checks `folder` and not Folder().
    const std::filesystem::path folder = ProfileManager::ProfilesPath();
    EXPECT_EQ(folder, std::filesystem::path(home) / "appdata" / "Harrowfen" / "BrimlowProduction" / "Ambergate" / "QV");
    ProfileManager* manager = ProfileManager::Instance();
    EXPECT_THAT(manager->GetProfileNames(), ElementsAre(""));
    EXPECT_EQ(manager->ActiveProfileName(), std::optional<std::string>(""));
    ASSERT_NE(manager->GetActiveProfile<VeloraPlayerProfile>(), nullptr);
    // Asking for the base class finds the profile as well; the lookup does not need the exact
    // type.
    EXPECT_NE(manager->GetActiveProfile<Tessel::PlayerProfile>(), nullptr);
    EXPECT_TRUE(Engine::Files::IsFile(folder / "profiles.collection"));
    // Start-up writes the collection but not the profile, so the name is listed for a while
    // without a file.
    EXPECT_FALSE(Engine::Files::Exists(folder / ".profile"));

    manager->SetActiveProfile<VeloraPlayerProfile>("");
    EXPECT_TRUE(Engine::Files::IsFile(folder / ".profile"));
    // A repeated Initialize in the same run succeeds and adds no second unnamed entry.
    EXPECT_TRUE(VeloraPlayerProfile::Initialize());
    EXPECT_THAT(manager->GetProfileNames(), ElementsAre(""));
}

TEST_F(ProfileManagerTest, TheCollectionIsReconciledWithTheFilesInBothDirections) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::optional<std::string> active;
        std::vector<std::string> listed;
        std::vector<std::string> expected;
        std::optional<std::string> expectedActive;
    };
    // In the first case Anna is listed and active but has no file, so she leaves and Bob becomes
    // active. In the last, "../Anna" and "A/B" contain separators and are dropped, while plain
    // "Anna" stays active.
    const Case cases[] = {
        {"a listed name without a file leaves", {"Bob"}, "Anna", {"Anna", "Bob"}, {"Bob"}, "Bob"},
        {"an unlisted file joins", {"Anna", "Dora"}, "Anna", {"Anna"}, {"Anna", "Dora"}, "Anna"},
        {"no files at all", {}, "Anna", {"Anna"}, {}, std::nullopt},
        {"names that cannot name a file leave", {"Anna"}, "Anna", {"../Anna", "A/B", "Anna"}, {"Anna"}, "Anna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder. The previous case's run ended with its loop iteration, so
        // its final save is already done and cannot put files back after this removal.
        std::filesystem::remove_all(Folder());
        for (const std::string& name : c.files) WriteProfile(name, name, 7.0f);
        WriteCollection(c.active, c.listed);
        // Each case needs a manager of its own, because the list is matched with the files at
        // start-up.
        GameRun run;
        ProfileManager* manager = ProfileManager::Instance();
        EXPECT_EQ(manager->GetProfileNames(), c.expected);
        EXPECT_EQ(manager->ActiveProfileName(), c.expectedActive);
        EXPECT_EQ(manager->GetActiveProfile<VeloraPlayerProfile>() != nullptr, c.expectedActive.has_value());
    }
}

TEST_F(ProfileManagerTest, WithoutACollectionTheRunStartsUnnamedAndTheNextRunListsTheOldProfilesAgain) {
    WriteProfile("Anna", "Anna");
    {
        // The inner scope ends the first run, whose final save writes the unnamed profile's file.
        // Without that file the next start would drop "" from the list again.
        GameRun run;
        ProfileManager* manager = ProfileManager::Instance();
        // With no collection file the folder is not searched for profiles, so Anna is unlisted
        // although her file is there.
        EXPECT_TRUE(manager->GetProfileNames().empty());
        manager->SetActiveProfile<VeloraPlayerProfile>("");
        EXPECT_THAT(manager->GetProfileNames(), ElementsAre(""));
    }
    GameRun next;
    // Now a collection exists, so reconciliation runs: "" is kept from the list and Anna joins
    // behind it as an unlisted file.
    EXPECT_THAT(ProfileManager::Instance()->GetProfileNames(), ElementsAre("", "Anna"));
}

TEST_F(ProfileManagerTest, AnUnreadableProfileIsMovedAsideAndReportedAndPlayGoesOnUnnamed) {
    WriteProfile("Bob", "Bob");
    WriteGarbage("Anna.profile");
    // A file set aside earlier already has the target name; the newer one must replace it, as the
    // text check below shows.
    ASSERT_TRUE(Engine::Files::WriteFileAtomic(File("Anna.profile.corrupt"), std::string_view("older")));
    WriteCollection("Anna", {"Anna", "Bob"});
    // Capturing starts before the manager exists, because the unreadable profile is met and logged
    // while the manager starts up.
    Engine::LogCapture log;
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    EXPECT_EQ(manager->GetActiveProfile<VeloraPlayerProfile>(), nullptr);
    EXPECT_TRUE(ProfileManager::CurrentProfileCorrupted());
    EXPECT_EQ(ProfileManager::CorruptedProfileName(), "Anna");
    // Bob is not made active in Anna's place: he stays listed, but the run has no active profile
    // until one is chosen.
    EXPECT_THAT(manager->GetProfileNames(), ElementsAre("Bob"));
    EXPECT_FALSE(Engine::Files::Exists(File("Anna.profile")));
    EXPECT_EQ(ReadText(File("Anna.profile.corrupt")), "not a profile at all");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Anna.profile"));

    manager->SetActiveProfile<VeloraPlayerProfile>("");
    EXPECT_THAT(manager->GetProfileNames(), ElementsAre("Bob", ""));
}

TEST_F(ProfileManagerTest, AnUnreadableCollectionIsMovedAsideAndTheRunStartsEmpty) {
    WriteProfile("Anna", "Anna");
    WriteGarbage("profiles.collection");
    GameRun run;
    // An unreadable collection counts as a missing one, so Anna is not listed in this run; her
    // file is left alone for a later one.
    EXPECT_TRUE(ProfileManager::Instance()->GetProfileNames().empty());
    EXPECT_EQ(ReadText(File("profiles.collection.corrupt")), "not a profile at all");
    EXPECT_TRUE(Engine::Files::IsFile(File("Anna.profile")));
}

TEST_F(ProfileManagerTest, AFileOfAnotherClassYieldsNoProfileWithoutTheCorruptedFlagAndStays) {
    WriteCollection("Anna", {"Anna"});
    // The copy is a well-formed file that holds a collection instead of a profile. It can be read,
    // so unlike garbage it is neither flagged nor moved aside.
    std::filesystem::copy_file(File("profiles.collection"), File("Anna.profile"));
    GameRun run;
    EXPECT_EQ(ProfileManager::Instance()->GetActiveProfile<VeloraPlayerProfile>(), nullptr);
    EXPECT_FALSE(ProfileManager::CurrentProfileCorrupted());
    EXPECT_TRUE(Engine::Files::IsFile(File("Anna.profile")));
}

TEST_F(ProfileManagerTest, ASavePointWritesReadsBackIntoAFreshObjectAndWritesTheCollection) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    // The first call creates Anna and makes her active; the second, below, is the save point that
    // writes her file and reads it back.
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    manager->GetActiveProfile<VeloraPlayerProfile>()->SavePersistentResourceCount("Stars", 12.0f);
    manager->GetActiveProfile<VeloraPlayerProfile>()->GetLevelResult("Level 1").SetStarsCount(3);
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    // Reading back can put a new object in the manager, so the profile is fetched again here
    // instead of through an older pointer.
    EXPECT_EQ(Stars(), 12.0f);
    EXPECT_EQ(manager->GetActiveProfile<VeloraPlayerProfile>()->TotalStarsCount(), 3);
    const Tessel::ProfileFileContent onDisk = ReadContent(Engine::Files::ReadBytes(File("Anna.profile")).Value());
    // Comparing whole dumps catches a difference in members that the checks above do not name.
    EXPECT_EQ(onDisk.profile->Dump(), manager->GetActiveProfile<VeloraPlayerProfile>()->Dump());
    EXPECT_EQ(CollectionOnDisk().ActiveProfileName(), std::optional<std::string>("Anna"));
}

TEST_F(ProfileManagerTest, AFailedReadBackKeepsTheProfileInMemoryAndItsFileWithoutTheCorruptedFlag) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    auto profile = std::make_unique<UnreadableOnceWritten>();
    profile->SetPlayerName("Anna");
    profile->SavePersistentResourceCount("Stars", 4.0f);
    // Anna is made active first, and the special object then takes her place under the same list
    // name, so the next save writes its file to Anna.profile.
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    manager->AdoptActiveProfile(std::move(profile));
    Engine::LogCapture log;
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    // The lookup by the derived type succeeds only if the adopted object is still held; a profile
    // read from the file would be a plain one.
    EXPECT_NE(manager->GetActiveProfile<UnreadableOnceWritten>(), nullptr);
    EXPECT_EQ(Stars(), 4.0f);
    EXPECT_TRUE(Engine::Files::IsFile(File("Anna.profile")));
    // At start-up an unreadable file is moved aside. Here the good data is still in memory, so the
    // file stays and nothing is flagged.
    EXPECT_FALSE(Engine::Files::Exists(File("Anna.profile.corrupt")));
    EXPECT_FALSE(ProfileManager::CurrentProfileCorrupted());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "did not read back"));
}

TEST_F(ProfileManagerTest, AFailedProfileWriteStopsTheSwitchLeavesNoTemporaryFileAndLogsThePath) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    // This lists Anna and writes the collection, but not yet Anna.profile, which is why a folder
    // can be created under that name next.
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    // A folder where the file belongs makes the rename fail.
    std::filesystem::create_directories(File("Anna.profile"));
    const std::string collectionBefore = ReadText(File("profiles.collection"));
    Engine::LogCapture log;
    // Switching to Bob first saves Anna. That save fails, so Bob is neither listed nor made
    // active, and Anna's unsaved data is not dropped.
    manager->SetActiveProfile<VeloraPlayerProfile>("Bob");
    EXPECT_EQ(manager->ActiveProfileName(), std::optional<std::string>("Anna"));
    EXPECT_THAT(manager->GetProfileNames(), ElementsAre("Anna"));
    EXPECT_EQ(ReadText(File("profiles.collection")), collectionBefore);
    // The "Anna.profile" entry is the blocking folder; an abandoned temporary file would show up
    // as a third entry.
    EXPECT_THAT(FolderEntries(), ElementsAre("Anna.profile", "profiles.collection"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, File("Anna.profile").string()));
}

TEST_F(ProfileManagerTest, AFailedSaveLeavesTheOldFileByteIdentical) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    // The second call is the save point that puts Anna.profile on disk, giving a file to compare
    // with.
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    const std::string before = ReadText(File("Anna.profile"));
    VeloraPlayerProfile* profile = manager->GetActiveProfile<VeloraPlayerProfile>();
    // The key names alone come to 12,890 bytes (10 of 4, 90 of 5, 900 of 6 and 1000 of 7), far
    // above the 1024 bytes of growth allowed below. The limit is declared after the run, so it is
    // lifted before the final save.
    for (int i = 0; i < 2000; ++i) profile->SavePersistentResourceCount("Key" + std::to_string(i), 1.0f);

    // Files may not grow past a few kilobytes while saving (root ignores permissions, not this limit).
    const FileSizeLimit limit(before.size() + 1024);
    Engine::LogCapture log;
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    EXPECT_EQ(ReadText(File("Anna.profile")), before);
    EXPECT_THAT(FolderEntries(), ElementsAre("Anna.profile", "profiles.collection"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Could not save profile"));
    // The failed save leaves the profile in memory as it was, with the new keys, so a later save
    // can still write them.
    EXPECT_EQ(manager->GetActiveProfile<VeloraPlayerProfile>()->GetPersistentResourceCount("Key1999"), 1.0f);
}

TEST_F(ProfileManagerTest, SavesGoThroughTheFileNameWithTmpAndReplaceALeftoverOfAnInterruptedSave) {
    WriteProfile("Anna", "Anna");
    WriteCollection("Anna", {"Anna"});
    // The leftovers carry the very names that saving uses for its temporary files, so a save must
    // be able to overwrite them.
    ASSERT_TRUE(Engine::Files::WriteFileAtomic(File("Anna.profile.tmp"), std::string_view("half a save")));
    ASSERT_TRUE(Engine::Files::WriteFileAtomic(File("profiles.collection.tmp"), std::string_view("half")));
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    // Both leftovers are gone because each save wrote over its own and renamed it into place.
    EXPECT_THAT(FolderEntries(), ElementsAre("Anna.profile", "profiles.collection"));
    EXPECT_EQ(manager->GetActiveProfile<VeloraPlayerProfile>()->PlayerName(), "Anna");
}

TEST_F(ProfileManagerTest, AFailedCollectionWriteIsLoggedAndTheOperationGoesOn) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    // A folder under the collection's name makes its write fail, while profile files can still be
    // written.
    std::filesystem::create_directories(File("profiles.collection"));
    Engine::LogCapture log;
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    // Unlike a failed profile write, which stops a switch, a failed collection write lets it
    // finish: a lost list can be rebuilt from the files, a lost profile cannot.
    EXPECT_EQ(manager->ActiveProfileName(), std::optional<std::string>("Anna"));
    EXPECT_NE(manager->GetActiveProfile<VeloraPlayerProfile>(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Could not save the profile collection"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, File("profiles.collection").string()));
}

TEST_F(ProfileManagerTest, StrayTemporaryAndSetAsideFilesAreNeverListed) {
    WriteProfile("Anna", "Anna");
    WriteCollection("Anna", {"Anna"});
    // Three of these names contain ".profile" but none ends in it, so the search has to go by the
    // ending of the name.
    for (const char* stray :
         {"Bob.profile.tmp", ".Bob.profile.tmp-12-0", "Bob.profile.corrupt", "profiles.collection.tmp"}) {
        ASSERT_TRUE(Engine::Files::WriteFileAtomic(File(stray), std::string_view("x")));
    }
    GameRun run;
    EXPECT_THAT(ProfileManager::Instance()->GetProfileNames(), ElementsAre("Anna"));
}

TEST_F(ProfileManagerTest, RenameWritesTheNewFileAtOnceThenTheCollectionThenRemovesTheOldFile) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    manager->SetActiveProfile<VeloraPlayerProfile>("");
    manager->SetActiveProfile<VeloraPlayerProfile>("");
    ASSERT_TRUE(Engine::Files::IsFile(File(".profile")));
    // The change comes after the save point, so finding 9 in the new file proves that rename
    // writes the profile from memory and does not just move the old file.
    manager->GetActiveProfile<VeloraPlayerProfile>()->SavePersistentResourceCount("Stars", 9.0f);

    ASSERT_TRUE(manager->RenameActiveProfile("Anna"));
    EXPECT_FALSE(Engine::Files::Exists(File(".profile")));
    const Tessel::ProfileFileContent onDisk = ReadContent(Engine::Files::ReadBytes(File("Anna.profile")).Value());
    EXPECT_EQ(onDisk.profile->PlayerName(), "Anna");
    EXPECT_EQ(onDisk.profile->GetPersistentResourceCount("Stars"), 9.0f);
    // The new name replaces the old one in the saved list; "" is not kept beside it.
    EXPECT_THAT(CollectionOnDisk().ProfileNames(), ElementsAre("Anna"));
    EXPECT_EQ(manager->ActiveProfileName(), std::optional<std::string>("Anna"));

    // The same name again: the file is rewritten and not removed.
    ASSERT_TRUE(manager->RenameActiveProfile("Anna"));
    EXPECT_TRUE(Engine::Files::IsFile(File("Anna.profile")));
}

TEST_F(ProfileManagerTest, ARenameThatCannotWriteOrWouldOverwriteChangesNothing) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    manager->SetActiveProfile<VeloraPlayerProfile>("Bob");
    // Leaving Bob saves him, so Bob.profile exists and his name is taken, while Anna is active and
    // has no file yet.
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    std::filesystem::create_directories(File("Carl.profile"));
    const std::vector<std::string> before = FolderEntries();
    Engine::LogCapture log;
    // Carl is blocked by the folder and Bob by an existing profile. The others are refused as
    // names: separators, the parent folder, and CON, a reserved device name on Windows.
    for (const char* name : {"Carl", "Bob", "../Anna", "a/b", "CON", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager->RenameActiveProfile(name));
        EXPECT_EQ(manager->ActiveProfileName(), std::optional<std::string>("Anna"));
        // A successful rename also changes the player name inside the profile, so a refused one
        // must leave that alone too.
        EXPECT_EQ(manager->GetActiveProfile<VeloraPlayerProfile>()->PlayerName(), "Anna");
        EXPECT_THAT(manager->GetProfileNames(), ElementsAre("Bob", "Anna"));
        EXPECT_EQ(FolderEntries(), before);
    }
}

TEST_F(ProfileManagerTest, DeletingTheActiveProfileSwitchesToTheFirstOtherAndRemovesItsFile) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    // Switching to Bob and back saves both profiles, so Anna has a file to remove and Bob has one
    // to load.
    manager->SetActiveProfile<VeloraPlayerProfile>("Bob");
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    ASSERT_TRUE(Engine::Files::IsFile(File("Anna.profile")));

    ASSERT_TRUE(manager->DeleteProfile<VeloraPlayerProfile>("Anna"));
    EXPECT_EQ(manager->ActiveProfileName(), std::optional<std::string>("Bob"));
    EXPECT_THAT(manager->GetProfileNames(), ElementsAre("Bob"));
    EXPECT_THAT(CollectionOnDisk().ProfileNames(), ElementsAre("Bob"));
    EXPECT_EQ(CollectionOnDisk().ActiveProfileName(), std::optional<std::string>("Bob"));
    EXPECT_FALSE(Engine::Files::Exists(File("Anna.profile")));

    Engine::LogCapture log;
    // Bob is the last profile left, and deleting him is refused so that a profile remains to play
    // with.
    EXPECT_FALSE(manager->DeleteProfile<VeloraPlayerProfile>("Bob"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "only one"));
    EXPECT_THAT(manager->GetProfileNames(), ElementsAre("Bob"));
    EXPECT_NE(manager->GetActiveProfile<VeloraPlayerProfile>(), nullptr);
}

TEST_F(ProfileManagerTest, NamesDifferingOnlyInLetterCaseAreDifferentProfiles) {
    GameRun run;
    ProfileManager* manager = ProfileManager::Instance();
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    manager->GetActiveProfile<VeloraPlayerProfile>()->SavePersistentResourceCount("Stars", 5.0f);
    manager->SetActiveProfile<VeloraPlayerProfile>("anna");
    EXPECT_THAT(manager->GetProfileNames(), ElementsAre("Anna", "anna"));
    EXPECT_EQ(Stars(), 0.0f);
    // Anna is loaded from her file again, so 5 stars show that saving "anna" did not write over
    // it. This needs a file system that tells letter case apart.
    manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    EXPECT_EQ(Stars(), 5.0f);
}

TEST_F(ProfileManagerTest, AProfileIsSavedUnderItsListNameWhateverNameItsFileHolds) {
    // Used as a file name, this player name would lead from QV up two levels, to "outside.profile"
    // beside the scratch folder. The last check looks exactly there.
    WriteProfile("Anna", "../../outside", 3.0f);
    WriteCollection("Anna", {"Anna"});
    {
        GameRun run;
        ProfileManager* manager = ProfileManager::Instance();
        ASSERT_NE(manager->GetActiveProfile<VeloraPlayerProfile>(), nullptr);
        // Both ways of saving are covered: this save point, and the final save when the block
        // ends.
        manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
    }
    EXPECT_THAT(FolderEntries(), ElementsAre("Anna.profile", "profiles.collection"));
    EXPECT_FALSE(Engine::Files::Exists(_scratch.Path().parent_path() / "outside.profile"));
}

TEST_F(ProfileManagerTest, TheFinalSaveAtTheEndOfTheRunKeepsChangesMadeAfterTheLastSavePoint) {
    {
        GameRun run;
        ProfileManager* manager = ProfileManager::Instance();
        manager->SetActiveProfile<VeloraPlayerProfile>("Anna");
        // No save point follows, so only the end of the run can bring this change to disk.
        manager->GetActiveProfile<VeloraPlayerProfile>()->SavePersistentResourceCount("Stars", 21.0f);
    }
    GameRun next;
    // The new run takes Anna as active from the saved collection and loads her file without being
    // asked.
    EXPECT_EQ(Stars(), 21.0f);
}

TEST_F(ProfileManagerTest, ASecondCopyDoesNotGetTheLockAndQuitsWithoutTouchingTheFiles) {
    const std::string home = (_scratch.Path() / "home").string();
    ::setenv("VELORA_HOME", home.c_str(), 1);
    const std::filesystem::path folder = VeloraPlayerProfile::ProfileFolder();
    std::filesystem::create_directories(folder);
    // The other copy is played by this same process, so the lock must conflict between two holders
    // in one process; POSIX record locks, which belong to the process, would not.
    Engine::LockFile otherCopy;
    ASSERT_TRUE(otherCopy.Open(folder / "unique.tmp").locked);
    {
        GameRun run;
        EXPECT_FALSE(VeloraPlayerProfile::Initialize());
        EXPECT_TRUE(Engine::Application::IsQuitRequested());
        // No manager is installed, so the end of this run has nothing to save. That is why neither
        // file exists below.
        EXPECT_EQ(ProfileManager::InstalledInstance(), nullptr);
        EXPECT_FALSE(VeloraPlayerProfile::Initialize());
    }
    EXPECT_FALSE(Engine::Files::Exists(folder / "profiles.collection"));
    EXPECT_FALSE(Engine::Files::Exists(folder / ".profile"));

    // A copy that ended without releasing it (the file stays, no one holds it) locks no one out.
    otherCopy.Close();
    // The quit request is static and outlives the first run, so it is cleared before the second
    // run checks it.
    Engine::Application::ClearQuitRequest();
    GameRun run;
    EXPECT_TRUE(VeloraPlayerProfile::Initialize());
    EXPECT_TRUE(ProfileManager::HoldsInstanceLock());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

}  // namespace GameTest
