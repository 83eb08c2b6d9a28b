// Tests of the lock file: it excludes other processes and other openers until it is released.
#include "engine/platform/lock_file.h"

#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/child_process.h"
#include "tests/engine/platform/velora_home_fixture.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;

// Checks that a lock file shuts out others for as long as a LockFile object holds it. The tests
// open a lock in this process and then probe the same path, either with a second object or from a
// forked child that reports its result as an exit code. Release is tried through Close,
// destruction, move assignment and reopening on another path, each followed by a probe that must
// now succeed. The file itself stays on disk after Close, so its existence says nothing about
// whether it is locked.
class LockFileTest : public Testing::VeloraHomeFixture {
protected:
    // 0 when a new process got the lock on `path`, 1 when it was refused, 2 when the refusal was unclear.
    static int TryLockInOtherProcess(const std::filesystem::path& path) {
        // The child opens the path with an object of its own. That object is destroyed when the
        // lambda returns, before the child exits, so a probe that got the lock does not keep it
        // from later probes.
        return Testing::RunInChildProcess([&] {
            LockFile other;
            const LockFile::OpenResult result = other.Open(path);
            if (result.locked) {
                return 0;
            }
            return result.error.find("already locked") != std::string::npos ? 1 : 2;
        });
    }

    // Home() is called while the fixture is being constructed, which works because the base class
    // is initialized before this member.
    std::filesystem::path _path = Home() / "unique.tmp";
};

TEST_F(LockFileTest, CreatesTheFileAndHoldsItWritable) {
    LockFile lock;
    const LockFile::OpenResult result = lock.Open(_path);
    EXPECT_TRUE(result.locked) << result.error;
    EXPECT_TRUE(result.writable);
    EXPECT_TRUE(result.error.empty());
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.IsWritable());
    EXPECT_EQ(lock.Path(), _path);
    EXPECT_TRUE(std::filesystem::is_regular_file(_path));
}

TEST_F(LockFileTest, SecondProcessIsRefusedUntilTheLockIsClosed) {
    LockFile lock;
    ASSERT_TRUE(lock.Open(_path).locked);
    EXPECT_EQ(TryLockInOtherProcess(_path), 1);
    lock.Close();
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(std::filesystem::exists(_path));  // closing keeps the file
    EXPECT_EQ(TryLockInOtherProcess(_path), 0);
}

TEST_F(LockFileTest, DestructionReleasesTheLock) {
    {
        LockFile lock;
        ASSERT_TRUE(lock.Open(_path).locked);
        // Confirms that the lock was really held inside the scope; otherwise the successful probe
        // after it would prove nothing.
        EXPECT_EQ(TryLockInOtherProcess(_path), 1);
    }
    EXPECT_EQ(TryLockInOtherProcess(_path), 0);
}

TEST_F(LockFileTest, SecondOpenerInTheSameProcessIsRefused) {
    LockFile first;
    ASSERT_TRUE(first.Open(_path).locked);
    LockFile second;
    // Traditional POSIX record locks belong to the whole process and would let this second opener
    // in, so a lock built on them alone would fail here.
    const LockFile::OpenResult refused = second.Open(_path);
    EXPECT_FALSE(refused.locked);
    EXPECT_THAT(refused.error, HasSubstr("unique.tmp"));
    EXPECT_FALSE(second.IsLocked());
    first.Close();
    // An object that was refused once can be used again for a later attempt.
    EXPECT_TRUE(second.Open(_path).locked);
}

TEST_F(LockFileTest, MovedLockStaysHeld) {
    LockFile original;
    ASSERT_TRUE(original.Open(_path).locked);
    LockFile moved = std::move(original);
    EXPECT_TRUE(moved.IsLocked());
    // A moved-from lock holds nothing, and closing it does not release the moved lock.
    EXPECT_FALSE(original.IsLocked());  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    original.Close();                   // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_EQ(TryLockInOtherProcess(_path), 1);
    // Assigning an empty lock must release the one held so far, as the probe in the next line
    // shows.
    moved = LockFile();
    EXPECT_EQ(TryLockInOtherProcess(_path), 0);
}

TEST_F(LockFileTest, ReopeningMovesTheLockToTheNewFile) {
    LockFile lock;
    ASSERT_TRUE(lock.Open(_path).locked);
    // No Close comes in between: opening another path gives up the old lock by itself.
    ASSERT_TRUE(lock.Open(Home() / "other.tmp").locked);
    EXPECT_EQ(TryLockInOtherProcess(_path), 0);
    EXPECT_EQ(TryLockInOtherProcess(Home() / "other.tmp"), 1);
}

TEST_F(LockFileTest, MissingFolderIsAFailureWithAReason) {
    LockFile lock;
    // Opening creates the lock file but not the folders above it, and the error has to show which
    // path was the problem.
    const LockFile::OpenResult result = lock.Open(Home() / "no-such-folder" / "unique.tmp");
    EXPECT_FALSE(result.locked);
    EXPECT_FALSE(result.writable);
    EXPECT_THAT(result.error, HasSubstr("no-such-folder"));
    EXPECT_FALSE(lock.IsLocked());
}

}  // namespace
}  // namespace Engine
