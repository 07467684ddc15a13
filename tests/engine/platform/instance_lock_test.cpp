/*
 * Drives InstanceLock through acquire(), which tries to take a directory, and check(), which a
 * holder calls later to learn whether the file at the lock path is still the one it locked. Each
 * test starts with a fresh data directory and then disturbs it: the lock file is deleted,
 * replaced, linked, turned into a directory or stripped of permissions. The file's text is the
 * holder's process id, and a refused lock passes that id on as its detail.
 */
#include "engine/log/log.hpp"
#include "engine/platform/instance_lock.hpp"
#include "support/file_text.hpp"
#include "support/ordinary_user.hpp"
#include "support/processes.hpp"
#include "support/temp_dir.hpp"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;
using Outcome = InstanceLock::Outcome;
using Check = InstanceLock::Check;

using test::readText;
using test::writeText;

// Puts `text` at `file` by renaming a new file over it, as an editor or a tool would.
void replaceWith(const fs::path& file, const std::string& text) {
    // The renamed file has an inode of its own, so a flock held on the old file does not cover
    // what is now at the path.
    writeText(file.string() + ".new", text);
    fs::rename(file.string() + ".new", file);
}

std::string ownId() {
    return std::to_string(::getpid());
}

class InstanceLockTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so temp_ already exists when directory() is
    // built from it.
    InstanceLockTest() { fs::create_directory(directory()); }
    fs::path directory() const { return temp_.path() / "data"; }
    fs::path lockFile() const { return directory() / InstanceLock::kFileName; }

    test::TempDir temp_;
    log::CaptureSink log_;

private:
    log::StderrSilence quiet_;
};

// Both locks live in one process. That still conflicts, because flock belongs to the open file
// description and not to the process, so a second acquire() can play the part of a second game.
TEST_F(InstanceLockTest, ASecondLockIsRefusedAndNamesTheHolder) {
    const InstanceLock held = InstanceLock::acquire(directory());
    ASSERT_EQ(held.outcome(), Outcome::Acquired) << held.detail();
    EXPECT_EQ(readText(lockFile()), ownId() + "\n");
    const InstanceLock second = InstanceLock::acquire(directory());
    EXPECT_EQ(second.outcome(), Outcome::HeldElsewhere);
    EXPECT_EQ(second.detail(), ownId());
}

TEST_F(InstanceLockTest, ALockEndsWithItsHolder) {
    { const InstanceLock held = InstanceLock::acquire(directory()); }
    EXPECT_EQ(InstanceLock::acquire(directory()).outcome(), Outcome::Acquired);
}

// Removing the name leaves nothing at the path to conflict with, yet the second acquire() must
// still be refused while the first holder lives. Its detail is empty because there is no file to
// read an id from. The holder's next check() puts the file back and says Retaken once; the check
// after that is plain Held again.
TEST_F(InstanceLockTest, ADeletedLockFileKeepsASecondGameOutAndIsPutBack) {
    InstanceLock held = InstanceLock::acquire(directory());
    ASSERT_EQ(held.outcome(), Outcome::Acquired);
    EXPECT_EQ(held.check(), Check::Held);
    fs::remove(lockFile());
    const InstanceLock meanwhile = InstanceLock::acquire(directory());
    EXPECT_EQ(meanwhile.outcome(), Outcome::HeldElsewhere) << "a second game got in";
    EXPECT_EQ(meanwhile.detail(), "");
    EXPECT_FALSE(fs::exists(lockFile())) << "the refused lock changed the directory";
    EXPECT_EQ(held.check(), Check::Retaken);
    EXPECT_EQ(held.check(), Check::Held);
    EXPECT_EQ(readText(lockFile()), ownId() + "\n");
    const InstanceLock after = InstanceLock::acquire(directory());
    EXPECT_EQ(after.outcome(), Outcome::HeldElsewhere);
    EXPECT_EQ(after.detail(), ownId());
}

TEST_F(InstanceLockTest, AReplacedLockFileIsTakenAgain) {
    InstanceLock held = InstanceLock::acquire(directory());
    ASSERT_EQ(held.outcome(), Outcome::Acquired);
    // The replacement carries a foreign id, so reading our own id back later proves that check()
    // rewrote the content and did not merely lock the file.
    replaceWith(lockFile(), "12345\n");
    EXPECT_EQ(InstanceLock::acquire(directory()).outcome(), Outcome::HeldElsewhere);
    EXPECT_EQ(held.check(), Check::Retaken);
    EXPECT_EQ(readText(lockFile()), ownId() + "\n");
}

TEST_F(InstanceLockTest, AReplacementHeldByAnotherProcessIsReported) {
    InstanceLock held = InstanceLock::acquire(directory());
    ASSERT_EQ(held.outcome(), Outcome::Acquired);
    // The file names this running process because an id is passed on as the detail only for a live
    // one; the id of a dead process would give an empty detail.
    replaceWith(lockFile(), ownId() + "\n");
    // A lock of another open file description: to flock, another holder.
    const int other = ::open(lockFile().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(held.check(), Check::HeldElsewhere);
    EXPECT_EQ(held.detail(), ownId());
    ::close(other);
    // Closing the last descriptor of that description dropped its flock, so the same InstanceLock
    // can recover from HeldElsewhere on a later check().
    EXPECT_EQ(held.check(), Check::Retaken);
}

TEST_F(InstanceLockTest, ALoserNeverNamesAHolderThatIsGone) {
    const InstanceLock held = InstanceLock::acquire(directory());
    ASSERT_EQ(held.outcome(), Outcome::Acquired);
    // What a loser reads while a winner has locked the file but not yet written its id over the last one.
    writeText(lockFile(), test::deadProcessId() + "\n");
    const InstanceLock second = InstanceLock::acquire(directory());
    EXPECT_EQ(second.outcome(), Outcome::HeldElsewhere);
    EXPECT_EQ(second.detail(), "");
}

TEST_F(InstanceLockTest, ADirectoryInThePlaceOfTheLockFileIsMovedAsideWhole) {
    fs::create_directory(lockFile());
    // The file inside shows that the directory is renamed with its contents: notes.txt must turn
    // up under the lock file's name plus ".unusable-1".
    writeText(lockFile() / "notes.txt", "somebody's notes");
    const InstanceLock held = InstanceLock::acquire(directory());
    ASSERT_EQ(held.outcome(), Outcome::Acquired) << held.detail();
    EXPECT_TRUE(fs::is_regular_file(lockFile()));
    EXPECT_EQ(readText(lockFile().string() + ".unusable-1/notes.txt"), "somebody's notes");
    EXPECT_EQ(log_.count(log::Level::Warning, "moved it to"), 1);
}

// Following the link would lock the victim and write a process id over its text. The link itself
// has to give way to a regular file, with the victim unchanged.
TEST_F(InstanceLockTest, ALinkInThePlaceOfTheLockFileIsReplacedAndItsTargetLeftAlone) {
    writeText(temp_.path() / "victim", "somebody's file");
    fs::create_symlink(temp_.path() / "victim", lockFile());
    const InstanceLock held = InstanceLock::acquire(directory());
    ASSERT_EQ(held.outcome(), Outcome::Acquired) << held.detail();
    EXPECT_FALSE(fs::is_symlink(lockFile()));
    EXPECT_EQ(readText(temp_.path() / "victim"), "somebody's file");
}

TEST_F(InstanceLockTest, ALockFileWithoutPermissionsIsReplacedWhenTheFolderAllows) {
    writeText(lockFile(), "");
    fs::permissions(lockFile(), fs::perms::none);
    // Root passes permission checks whatever the mode bits say, so the body has to run as an
    // ordinary user for perms::none to have an effect.
    test::runAsOrdinaryUser(directory(), [&] {
        const InstanceLock held = InstanceLock::acquire(directory());
        EXPECT_EQ(held.outcome(), Outcome::Acquired) << held.detail();
        EXPECT_EQ(readText(lockFile()), ownId() + "\n");
    });
}

TEST_F(InstanceLockTest, AnUnusableLockFileInAFolderThatCannotBeWrittenIsSaidSo) {
    writeText(lockFile(), "");
    fs::permissions(lockFile(), fs::perms::none);
    test::runAsOrdinaryUser(directory(), [&] {
        // Read and execute let the folder be listed and entered, but without write permission no
        // entry can be created, renamed or removed. The unreadable lock file therefore cannot be
        // moved out of the way as in the test before.
        fs::permissions(directory(), fs::perms::owner_read | fs::perms::owner_exec);
        const InstanceLock held = InstanceLock::acquire(directory());
        EXPECT_EQ(held.outcome(), Outcome::Unavailable);
        EXPECT_EQ(held.problem(), "the lock file in the save folder is unusable");
        EXPECT_NE(held.detail().find("Permission denied"), std::string::npos) << held.detail();
        // Write permission comes back before the test ends, since the folder's entries cannot be
        // deleted without it.
        fs::permissions(directory(), fs::perms::owner_all);
    });
}

// Here no lock file exists beforehand, so the failure is in creating one, and the problem text
// blames the folder instead of the file.
TEST_F(InstanceLockTest, AFolderThatCannotBeWrittenIsSaidSo) {
    test::runAsOrdinaryUser(directory(), [&] {
        fs::permissions(directory(), fs::perms::owner_read | fs::perms::owner_exec);
        const InstanceLock held = InstanceLock::acquire(directory());
        EXPECT_EQ(held.outcome(), Outcome::Unavailable);
        EXPECT_EQ(held.problem(), "the save folder cannot be written");
        fs::permissions(directory(), fs::perms::owner_all);
    });
}

} // namespace
} // namespace engine::platform
