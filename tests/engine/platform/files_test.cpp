// Tests of the file helpers: listing, reading, deleting, copying, file-name rules, atomic replace, move-aside.
#include "engine/platform/files.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/engine/platform/child_process.h"
#include "tests/engine/platform/velora_home_fixture.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// Checks the file helpers against real files: SetUp makes a scratch folder below the home folder
// of the base fixture, the tests seed it with plain streams, call a helper, and then look at both
// the returned Result and what is on disk. Seeding goes around the helpers under test, while
// reading back goes through Files::ReadText, so a fault in reading can fail tests of other helpers
// too. Listing the names in the folder is how the write tests notice leftover temporary files. The
// file-name rules need no disk and run without the fixture. One test forks a child so that a file
// size limit cannot affect the test process.
class FilesTest : public Testing::VeloraHomeFixture {
protected:
    // The SetUp of the base is not called from here, so Home() has to be usable as soon as the
    // fixture is constructed.
    void SetUp() override {
        _folder = Home() / "files";
        std::filesystem::create_directories(_folder);
    }

    void WriteRaw(const std::filesystem::path& path, const std::string& content) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a helper looks at it. An existing file is truncated first.
        std::ofstream(path, std::ios::binary) << content;
    }

    // A failed read is recorded with EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The caller then gets an empty string, but the test has already been marked
    // as failed, so an unreadable file cannot pass for an empty one. A leading byte order mark is
    // dropped on this route.
    [[nodiscard]] std::string ReadRaw(const std::filesystem::path& path) const {
        Result<std::string> text = Files::ReadText(path);
        EXPECT_TRUE(text) << text.Error();
        return text ? text.Value() : std::string();
    }

    // Every name in the folder, so leftovers such as temporary files show up.
    [[nodiscard]] std::vector<std::string> Names(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no guaranteed order. Sorting lets callers compare the result
        // with a plain vector.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path _folder;
};

TEST_F(FilesTest, ListsFilesBySuffixDirectlyOrRecursively) {
    WriteRaw(_folder / "a.profile", "a");
    WriteRaw(_folder / "b.profile", "b");
    // The next entries are near misses: a name that merely contains the word, a suffix in other
    // letter case, and a folder whose own name ends in the suffix. The folder must not be listed
    // itself, yet the recursive search has to go into it.
    WriteRaw(_folder / "profiles.collection", "c");
    WriteRaw(_folder / "c.PROFILE", "not the same suffix");
    std::filesystem::create_directories(_folder / "folder.profile" / "deeper");
    WriteRaw(_folder / "folder.profile" / "d.profile", "d");
    WriteRaw(_folder / "folder.profile" / "deeper" / "e.profile", "e");

    Result<std::vector<std::filesystem::path>> direct = Files::ListFiles(_folder, ".profile");
    ASSERT_TRUE(direct) << direct.Error();
    EXPECT_THAT(direct.Value(), UnorderedElementsAre(_folder / "a.profile", _folder / "b.profile"));

    Result<std::vector<std::filesystem::path>> all = Files::ListFilesRecursive(_folder, ".profile");
    ASSERT_TRUE(all) << all.Error();
    EXPECT_THAT(all.Value(), UnorderedElementsAre(_folder / "a.profile", _folder / "b.profile",
                                                  _folder / "folder.profile" / "d.profile",
                                                  _folder / "folder.profile" / "deeper" / "e.profile"));

    // Without a suffix the count is the four regular files directly in the folder: a.profile,
    // b.profile, profiles.collection and c.PROFILE. The subfolder is not counted.
    Result<std::vector<std::filesystem::path>> everything = Files::ListFiles(_folder);
    ASSERT_TRUE(everything);
    EXPECT_EQ(everything.Value().size(), 4U);

    // A missing folder is an error that names the path, not an empty list, so callers can tell it
    // from a folder without matches.
    Result<std::vector<std::filesystem::path>> missing = Files::ListFiles(_folder / "nowhere", ".png");
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.Error(), HasSubstr("nowhere"));
}

TEST_F(FilesTest, ReadsBytesAndTextWithoutTheByteOrderMark) {
    // The three leading bytes are the UTF-8 byte order mark. The escape sequence ends before the
    // "k" because that is not a hexadecimal digit.
    WriteRaw(_folder / "locale.csv", "\xEF\xBB\xBFkey;Text\n");
    EXPECT_EQ(ReadRaw(_folder / "locale.csv"), "key;Text\n");

    // The length is given because the first byte is zero; built from the pointer alone, the string
    // would be empty.
    const std::string binary("\x00\x01\xFF\xEF\xBB\xBF", 6);
    WriteRaw(_folder / "data.bin", binary);
    Result<Bytes> bytes = Files::ReadBytes(_folder / "data.bin");
    ASSERT_TRUE(bytes) << bytes.Error();
    // Binary reading hands back each of the six bytes, including the zero and the trailing
    // sequence that looks like a byte order mark.
    EXPECT_EQ(bytes.Value(), (Bytes{0x00, 0x01, 0xFF, 0xEF, 0xBB, 0xBF}));

    // Larger than a read block, empty, and a file whose listed size (0) is not its content.
    std::string large(100'003, '\0');
    // The pattern repeats every 251 bytes (index 36 gives 252 % 251 = 1). Since 251 does not
    // divide a power of two, a block of such a size that was dropped or read twice would shift the
    // pattern and fail the comparison.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    WriteRaw(_folder / "large.bin", large);
    WriteRaw(_folder / "empty.bin", "");
    Result<Bytes> largeBytes = Files::ReadBytes(_folder / "large.bin");
    ASSERT_TRUE(largeBytes) << largeBytes.Error();
    EXPECT_EQ(std::string(largeBytes.Value().begin(), largeBytes.Value().end()), large);
    EXPECT_TRUE(Files::ReadBytes(_folder / "empty.bin").Value().empty());
    Result<std::string> status = Files::ReadText("/proc/self/status");
    ASSERT_TRUE(status) << status.Error();
    EXPECT_THAT(status.Value(), HasSubstr("Name:"));

    // The second path is a folder. Linux allows a folder to be opened for reading and fails at the
    // read itself, so this covers a different failure from the missing file. Both errors must name
    // the path.
    for (const auto& unreadable : {_folder / "missing.txt", _folder}) {
        Result<std::string> failed = Files::ReadText(unreadable);
        EXPECT_FALSE(failed);
        EXPECT_THAT(failed.Error(), HasSubstr(unreadable.string()));
    }
}

TEST_F(FilesTest, CreatesFoldersDeletesAndCopies) {
    const std::filesystem::path nested = _folder / "one" / "two" / "three";
    EXPECT_TRUE(Files::CreateFolders(nested));
    EXPECT_TRUE(Files::CreateFolders(nested));  // already there
    EXPECT_TRUE(Files::IsFolder(nested));

    WriteRaw(_folder / "plain", "x");
    // The name is taken by a regular file, so success here would promise a folder that does not
    // exist.
    Result<> blocked = Files::CreateFolders(_folder / "plain");
    EXPECT_FALSE(blocked);
    EXPECT_FALSE(blocked.Error().empty());

    WriteRaw(_folder / "from.txt", "new");
    // The old content is longer than the new on purpose: a copy that did not truncate would leave
    // "new and longer".
    WriteRaw(_folder / "to.txt", "old and longer");
    ASSERT_TRUE(Files::Copy(_folder / "from.txt", _folder / "to.txt"));
    EXPECT_EQ(ReadRaw(_folder / "to.txt"), "new");
    // A copy whose source is missing must fail without emptying or removing the destination, which
    // the next read confirms.
    EXPECT_FALSE(Files::Copy(_folder / "absent.txt", _folder / "to.txt"));
    EXPECT_EQ(ReadRaw(_folder / "to.txt"), "new");

    EXPECT_TRUE(Files::Delete(_folder / "to.txt"));
    EXPECT_FALSE(Files::Exists(_folder / "to.txt"));
    EXPECT_TRUE(Files::Delete(_folder / "to.txt"));  // nothing there: still fine
    EXPECT_FALSE(Files::Delete(_folder / "one"));    // a folder with content is not removed
    EXPECT_TRUE(Files::IsFolder(nested));
}

TEST_F(FilesTest, JoinBuildsPathsFromParts) {
    // Literals and std::string parts can be mixed in one call, and the separators are added
    // between them.
    EXPECT_EQ(Files::Join("/base", "Harrowfen", std::string("QV"), "x.profile"),
              std::filesystem::path("/base/Harrowfen/QV/x.profile"));
    EXPECT_EQ(Files::Join("/base"), std::filesystem::path("/base"));
}

TEST(FileNameTest, PortableFileNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // The expected values follow Windows naming rules on whichever platform the test runs, so that
    // a file name stays portable. Reserved device names are matched without regard to letter case
    // and also before an extension: "con.profile" and "AUX .txt" are refused, while "CONSOLE.txt"
    // and "COM0" are merely similar and pass.
    const std::vector<Case> cases = {
        {"Player.profile", true},
        {".profile", true},  // the unnamed profile
        {"unique.tmp", true},
        {"Émile Zoë.profile", true},
        {"a b", true},
        {"CONSOLE.txt", true},
        {"COM0", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"a:b", false},
        {"a*b", false},
        {"a?b", false},
        {"a\"b", false},
        {"a<b", false},
        {"a>b", false},
        {"a|b", false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"ends with dot.", false},
        {"ends with space ", false},
        {"CON", false},
        {"con.profile", false},
        {"Nul", false},
        {"LPT1.txt", false},
        {"com9", false},
        {"AUX .txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::IsValidFileName(c.name), c.valid) << '"' << c.name << '"';
    }
    // The explicit length of 8 keeps the zero byte and the text after it inside the view.
    EXPECT_FALSE(Files::IsValidFileName(std::string_view("nul\0byte", 8)));
    // Pins the length limit from both sides: 255 is the last accepted length and 256 the first
    // refused one.
    EXPECT_TRUE(Files::IsValidFileName(std::string(255, 'n')));
    EXPECT_FALSE(Files::IsValidFileName(std::string(256, 'n')));
}

TEST_F(FilesTest, AtomicWriteCreatesAndReplacesLeavingNoTemporaryFile) {
    const std::filesystem::path target = _folder / "save.profile";
    ASSERT_TRUE(Files::WriteFileAtomic(target, "first version, rather long"));
    EXPECT_EQ(ReadRaw(target), "first version, rather long");
    // Goes through the Bytes overload with shorter content, so a tail of the first version would
    // show up in the read.
    ASSERT_TRUE(Files::WriteFileAtomic(target, Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
    EXPECT_EQ(ReadRaw(target), "second");
    // Empty content is a valid write: it leaves a file of zero length rather than deleting the
    // target or failing.
    ASSERT_TRUE(Files::WriteFileAtomic(target, ""));
    EXPECT_EQ(ReadRaw(target), "");
    EXPECT_EQ(Names(_folder), std::vector<std::string>{"save.profile"});
}

TEST_F(FilesTest, AtomicWriteKeepsThePermissionsOfTheReplacedFile) {
    const std::filesystem::path target = _folder / "private.profile";
    WriteRaw(target, "old");
    ::chmod(target.c_str(), 0600);
    // When a new file is renamed over an old one, the new file's mode is what remains, so the old
    // mode has to be carried over. With 0600, a fallback to a typical default such as 0644 would
    // be noticed.
    ASSERT_TRUE(Files::WriteFileAtomic(target, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // The mask removes the file type bits, which st_mode holds next to the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

TEST_F(FilesTest, AtomicWriteThatCannotReplaceLeavesEverythingAsItWas) {
    // Renaming a file over a folder fails even for root.
    const std::filesystem::path folderTarget = _folder / "taken";
    std::filesystem::create_directories(folderTarget);
    WriteRaw(folderTarget / "inside", "kept");
    Result<> result = Files::WriteFileAtomic(folderTarget, "data");
    EXPECT_FALSE(result);
    EXPECT_THAT(result.Error(), HasSubstr("taken"));
    EXPECT_EQ(ReadRaw(folderTarget / "inside"), "kept");
    // The folder's name being the sole entry shows that the failed write removed its temporary
    // file as well.
    EXPECT_EQ(Names(_folder), std::vector<std::string>{"taken"});

    // A path below a regular file cannot even get its temporary file.
    WriteRaw(_folder / "plain", "plain content");
    EXPECT_FALSE(Files::WriteFileAtomic(_folder / "plain" / "child", "data"));
    EXPECT_EQ(ReadRaw(_folder / "plain"), "plain content");

    Result<> missingFolder = Files::WriteFileAtomic(_folder / "no" / "such" / "file", "data");
    EXPECT_FALSE(missingFolder);
    EXPECT_THAT(missingFolder.Error(), HasSubstr("file"));
}

TEST_F(FilesTest, AGroupOfAtomicWritesFlushesItsFolderOnceAtTheEnd) {
    // Without the folder flush each file is already replaced for every reader; the flush then succeeds.
    for (const char* name : {"a.profile", "profiles.collection"}) {
        ASSERT_TRUE(Files::WriteFileAtomic(_folder / name, "old " + std::string(name)));
        // The third argument names the temporary file, here "a.profile.tmp" for the first round,
        // and the last one leaves the folder flush to the caller. On POSIX systems a rename is
        // sure to survive a power loss once the containing folder has been flushed, so a group of
        // writes can share one FlushFolder call after the last of them.
        ASSERT_TRUE(Files::WriteFileAtomic(_folder / name, std::string_view("new"), std::string(name) + ".tmp",
                                           Files::FolderFlush::ByCaller));
        EXPECT_EQ(ReadRaw(_folder / name), "new");
    }
    EXPECT_THAT(Names(_folder), UnorderedElementsAre("a.profile", "profiles.collection"));
    EXPECT_TRUE(Files::FlushFolder(_folder));

    // A folder that is not there is reported by its path.
    const Result<> missing = Files::FlushFolder(_folder / "gone");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.Error(), HasSubstr("gone"));
}

TEST_F(FilesTest, AtomicWriteFailingMidwayKeepsTheOldFile) {
    const std::filesystem::path target = _folder / "player.profile";
    // The old content is itself above the 1024-byte limit set below, so it has to be written here
    // in the parent, where no limit applies.
    const std::string old(3000, 'o');
    WriteRaw(target, old);
    // In a child process, cap the size of files it may write (which holds for root too) so that the write
    // of the new content fails after its first kilobyte.
    const int status = Testing::RunInChildProcess([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are 1024 bytes. With SIGXFSZ ignored, a write beyond
        // that fails with an error; the signal's default action would end the child and turn the
        // status into -1. Resource limits belong to a process, so the parent can go on writing
        // normally.
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 3;
        }
        // Of the 4096 bytes, 1024 fit before the limit stops the write. A failed expectation in
        // the child would not reach the parent's test result, so the outcome is returned as an
        // exit code instead.
        Result<> result = Files::WriteFileAtomic(target, std::string(4096, 'n'));
        if (result) {
            return 1;
        }
        return result.Error().find("player.profile") != std::string::npos ? 0 : 2;
    });
    // Besides the codes in the message, 125 means that the body threw and -1 that the child did
    // not exit normally.
    EXPECT_EQ(status, 0) << "1: reported success, 2: unclear message, 3: no limit";
    EXPECT_EQ(ReadRaw(target), old);
    EXPECT_EQ(Names(_folder), std::vector<std::string>{"player.profile"});
}

TEST_F(FilesTest, MoveAsideKeepsTheFileUnderANewName) {
    const std::filesystem::path target = _folder / "settings.json";
    WriteRaw(target, "{ broken");
    // The returned path is the sole way for the caller to learn the new name, since the part after
    // "broken-" is not fixed; the test therefore checks just the prefix and the folder.
    Result<std::filesystem::path> first = Files::MoveAside(target);
    ASSERT_TRUE(first) << first.Error();
    EXPECT_FALSE(Files::Exists(target));
    EXPECT_THAT(first.Value().filename().string(), StartsWith("settings.json.broken-"));
    EXPECT_EQ(first.Value().parent_path(), _folder);
    EXPECT_EQ(ReadRaw(first.Value()), "{ broken");

    // A second broken file within the same second must not replace the first one.
    WriteRaw(target, "second");
    Result<std::filesystem::path> second = Files::MoveAside(target);
    ASSERT_TRUE(second) << second.Error();
    EXPECT_NE(second.Value(), first.Value());
    EXPECT_EQ(ReadRaw(first.Value()), "{ broken");
    EXPECT_EQ(ReadRaw(second.Value()), "second");
    // Two entries are the two set-aside files; the original name is free again.
    EXPECT_EQ(Names(_folder).size(), 2U);

    EXPECT_FALSE(Files::MoveAside(_folder / "absent"));
}

}  // namespace
}  // namespace Engine
