// Tests of the platform folders: VELORA_HOME relocation and the Linux defaults under a fake home folder.
#include "engine/platform/paths.h"

#include <gtest/gtest.h>

#include "engine/platform/platform_info.h"
#include "tests/engine/platform/velora_home_fixture.h"

namespace Engine {
namespace {

using Testing::ScopedEnvironment;
using Testing::TemporaryFolder;

// Checks where the platform folders are placed, first with VELORA_HOME set and then with the Linux
// defaults. The path functions are asked again after each change to the environment and must
// follow it, so the tests steer them with scoped variables. The application's choice of installed
// folder is process-wide state instead, and a guard object clears it when a test ends. The tests
// of the defaults unset VELORA_HOME and point HOME at a scratch folder.
class InstalledFolderGuard {
public:
    // Declaring a copy constructor, even a deleted one, suppresses the implicit default
    // constructor, so it has to be requested.
    InstalledFolderGuard() = default;
    InstalledFolderGuard(const InstalledFolderGuard&) = delete;
    InstalledFolderGuard& operator=(const InstalledFolderGuard&) = delete;
    // An empty path withdraws the application's choice. Doing this in a destructor also covers a
    // test that leaves early through a failed ASSERT, so the choice cannot leak into the next
    // test.
    ~InstalledFolderGuard() { Paths::SetInstalledDataFolder({}); }
};

class PathsTest : public Testing::VeloraHomeFixture {};

TEST_F(PathsTest, VeloraHomeMovesEveryFolderUnderIt) {
    const InstalledFolderGuard guard;
    Paths::SetInstalledDataFolder("/opt/velora/content");  // VELORA_HOME wins over the application's choice
    // A competing value that would show up in the results if the XDG rules were still consulted
    // while VELORA_HOME is set.
    const ScopedEnvironment xdgData("XDG_DATA_HOME", "/should/not/be/used");
    EXPECT_EQ(Paths::HomeOverride(), Home());
    EXPECT_EQ(Paths::AppDataFolder(), Home() / "appdata");
    EXPECT_EQ(Paths::DocumentsFolder(), Home() / "documents");
    EXPECT_EQ(Paths::PersistentDataFolder(), Home() / "persistent");
    EXPECT_EQ(Paths::InstalledDataFolder(), Home() / "installed");
    EXPECT_EQ(Paths::TemporaryFolder(), Home() / "temp");
    EXPECT_FALSE(std::filesystem::exists(Home() / "appdata"));  // computing a path creates nothing
}

TEST_F(PathsTest, RelativeVeloraHomeIsMadeAbsolute) {
    // The value is joined to the current folder and then normalized as text: from /work it becomes
    // /work/sandbox/../home and then /work/home. The "sandbox" folder does not have to exist.
    const ScopedEnvironment relative("VELORA_HOME", "sandbox/../home");
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(Paths::HomeOverride().has_value());
    EXPECT_EQ(*Paths::HomeOverride(), (std::filesystem::current_path() / "home").lexically_normal());
    EXPECT_TRUE(Paths::PersistentDataFolder().is_absolute());
}

// Without VELORA_HOME, with HOME pointed at a scratch folder so the real one stays untouched.
class PlatformDefaultsTest : public ::testing::Test {
protected:
    // A skip issued in SetUp also keeps the test body from running.
    void SetUp() override {
        if (PlatformInfo::CurrentPlatform() != PlatformKind::Linux) {
            GTEST_SKIP() << "Linux folder rules";
        }
    }

    // Must stay declared before _home, whose initializer reads its path. Members are destroyed in
    // reverse order, so the HOME override ends before the scratch folder object does.
    TemporaryFolder _scratch;
    // A null value means that the variable is unset for the duration of the test, which differs
    // from setting it to an empty string.
    ScopedEnvironment _noHome{"VELORA_HOME", nullptr};
    ScopedEnvironment _home{"HOME", _scratch.Path()};
    ScopedEnvironment _noXdgData{"XDG_DATA_HOME", nullptr};
    ScopedEnvironment _noXdgDocuments{"XDG_DOCUMENTS_DIR", nullptr};
};

TEST_F(PlatformDefaultsTest, FoldersFollowHomeWhenNoXdgVariableIsSet) {
    // An unset variable gives no override at all, rather than an empty path.
    EXPECT_EQ(Paths::HomeOverride(), std::nullopt);
    EXPECT_EQ(Paths::AppDataFolder(), _scratch.Path() / ".local" / "share");
    EXPECT_EQ(Paths::PersistentDataFolder(), _scratch.Path() / ".local" / "share" / "Velora");
    EXPECT_EQ(Paths::DocumentsFolder(), _scratch.Path() / "Documents");
}

TEST_F(PlatformDefaultsTest, AbsoluteXdgVariablesWinAndRelativeOnesAreIgnored) {
    {
        // The inner scope ends these overrides before the relative and empty values are tried.
        const ScopedEnvironment data("XDG_DATA_HOME", _scratch.Path() / "data");
        const ScopedEnvironment documents("XDG_DOCUMENTS_DIR", _scratch.Path() / "Dokumente");
        EXPECT_EQ(Paths::AppDataFolder(), _scratch.Path() / "data");
        EXPECT_EQ(Paths::PersistentDataFolder(), _scratch.Path() / "data" / "Velora");
        EXPECT_EQ(Paths::DocumentsFolder(), _scratch.Path() / "Dokumente");
    }
    // A relative or empty value counts as not set, so both folders return to their places below
    // HOME instead of depending on the current folder.
    const ScopedEnvironment relativeData("XDG_DATA_HOME", "relative/data");
    const ScopedEnvironment emptyDocuments("XDG_DOCUMENTS_DIR", "");
    EXPECT_EQ(Paths::AppDataFolder(), _scratch.Path() / ".local" / "share");
    EXPECT_EQ(Paths::DocumentsFolder(), _scratch.Path() / "Documents");
}

TEST_F(PlatformDefaultsTest, InstalledFolderIsTheApplicationsChoiceElseDataNextToTheExecutable) {
    const InstalledFolderGuard guard;
    // On Linux /proc/self/exe is a link to the running program, so the expected folder is right
    // wherever the test binary was built.
    const std::filesystem::path nextToExecutable =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
    EXPECT_EQ(Paths::InstalledDataFolder(), nextToExecutable);
    Paths::SetInstalledDataFolder(_scratch.Path() / "content");
    EXPECT_EQ(Paths::InstalledDataFolder(), _scratch.Path() / "content");
    // Clearing the choice brings the default back, which is what the guard relies on.
    Paths::SetInstalledDataFolder({});
    EXPECT_EQ(Paths::InstalledDataFolder(), nextToExecutable);
}

TEST_F(PlatformDefaultsTest, TemporaryFolderIsTheSystemOne) {
    // The scratch folder is used because it really exists; the standard library's lookup of the
    // temporary folder reports an error for a path that is not a folder.
    const ScopedEnvironment temporary("TMPDIR", _scratch.Path());
    EXPECT_EQ(Paths::TemporaryFolder(), _scratch.Path());
}

}  // namespace
}  // namespace Engine
