/*
 * Exercises the two ways of writing a file: writeFileSafely(), which puts a whole file in place at
 * once, and GrowingFile, which is created and then appended to. Both must refuse a target that is
 * a link, directory, FIFO, device or guarded file, giving the reason in `error` and leaving the
 * obstacle untouched. The parameterised tests run each obstacle in the table through both writers.
 * The others look at replacement, temporary names, guarding and failed writes, mostly by comparing
 * the folder's contents with what should be there.
 */
#include "engine/platform/safe_file_write.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

using test::readText;
using test::writeText;

// Mode and inode together tell whether the same object is still at a path: a replacement normally
// has another inode, and a change of kind shows in the mode's type bits.
struct Identity {
    mode_t mode = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const fs::path& path) {
    struct stat status {};
    // lstat describes a link itself, where stat would follow it and miss the link being replaced.
    // A path with nothing at it gives the all-zero Identity.
    if (::lstat(path.c_str(), &status) != 0) {
        return {};
    }
    return {status.st_mode, status.st_ino};
}

// Names in `folder` other than those expected: a temporary file left behind shows here.
std::vector<std::string> strayNames(const fs::path& folder, const std::vector<std::string>& expected) {
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // An expected name that is absent is not reported. Callers can therefore list "victim" for
        // every obstacle, though just one of them creates it.
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
            stray.push_back(name);
        }
    }
    return stray;
}

// Something already at the target that must survive as it is.
struct Obstacle {
    const char* name;
    const char* reason;
    // Places it at `target` in `folder` (or moves the target to one that exists); returns the path of a
    // file its content is checked at (the link's target for a link), or empty.
    std::function<fs::path(const fs::path& folder, fs::path& target)> place;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const Obstacle& o, std::ostream* out) {
    *out << o.name;
}

const Obstacle obstacles[] = {
    {"SymbolicLink", "it is a symbolic link",
     [](const fs::path& folder, fs::path& target) {
         writeText(folder / "victim", "somebody's file");
         fs::create_symlink(folder / "victim", target);
         return folder / "victim";
     }},
    {"DanglingSymbolicLink", "it is a symbolic link",
     [](const fs::path& folder, fs::path& target) {
         // A write through this link would create "nothing-yet", which is not among the expected
         // names and so would show up as a stray.
         fs::create_symlink(folder / "nothing-yet", target);
         return fs::path();
     }},
    {"Directory", "it is a directory",
     [](const fs::path&, fs::path& target) {
         fs::create_directory(target);
         writeText(target / "inside", "kept");
         return target / "inside";
     }},
    {"Fifo", "it is a FIFO",
     [](const fs::path&, fs::path& target) {
         // No path is returned for the FIFO, since opening one for reading blocks until a writer
         // comes and the content check would hang.
         EXPECT_EQ(::mkfifo(target.c_str(), 0644), 0);
         return fs::path();
     }},
    // Root makes a scratch node like /dev/full; another user may not, and aims at /dev/null itself.
    {"Device", "it is a device",
     [](const fs::path&, fs::path& target) {
         if (::geteuid() == 0) {
             EXPECT_EQ(::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
         } else {
             target = "/dev/null";
         }
         return fs::path();
     }},
};

class SafeFileWrite : public ::testing::Test {
protected:
    fs::path folder() const { return temp_.path(); }
    test::TempDir temp_;
};

class SafeFileWriteObstacles : public SafeFileWrite, public ::testing::WithParamInterface<Obstacle> {
protected:
    std::string reason() const { return GetParam().reason; }
};

TEST_P(SafeFileWriteObstacles, AWholeFileIsRefusedAndTheObstacleLeftAsItWas) {
    fs::path target = folder() / "shot.png";
    // place() may point `target` somewhere else, so it has to run before the identity is taken and
    // before the expected message is built from the path.
    const fs::path kept = GetParam().place(folder(), target);
    const Identity before = identityOf(target);
    const std::string keptBefore = kept.empty() ? "" : readText(kept);
    std::string error;
    EXPECT_FALSE(writeFileSafely(target, "PNG bytes", error));
    EXPECT_EQ(error, "cannot write " + target.string() + ": " + reason());
    EXPECT_TRUE(identityOf(target) == before) << "the obstacle was replaced";
    if (!kept.empty()) {
        EXPECT_EQ(readText(kept), keptBefore);
    }
    // The refusal must come without leftovers: a temporary file made before the target was
    // examined would be listed here.
    EXPECT_EQ(strayNames(folder(), {"shot.png", "victim"}), std::vector<std::string>{});
}

TEST_P(SafeFileWriteObstacles, AGrowingFileIsRefusedAndTheObstacleLeftAsItWas) {
    fs::path target = folder() / "run.dprec";
    const fs::path kept = GetParam().place(folder(), target);
    const Identity before = identityOf(target);
    const std::string keptBefore = kept.empty() ? "" : readText(kept);
    std::string error;
    // A GrowingFile has to be refused at create(), before there is an object to append to, because
    // truncating or opening the obstacle would already do the damage.
    EXPECT_FALSE(GrowingFile::create(target, error).has_value());
    EXPECT_EQ(error, "cannot write " + target.string() + ": " + reason());
    EXPECT_TRUE(identityOf(target) == before) << "the obstacle was replaced";
    if (!kept.empty()) {
        EXPECT_EQ(readText(kept), keptBefore);
    }
    EXPECT_EQ(strayNames(folder(), {"run.dprec", "victim"}), std::vector<std::string>{});
}

// The obstacle's name becomes part of the test's name, so it must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, SafeFileWriteObstacles, ::testing::ValuesIn(obstacles),
                         [](const ::testing::TestParamInfo<Obstacle>& info) { return info.param.name; });

// Two hard links share one inode. Writing into the existing file would change both names, while
// renaming a new file over the target changes one and leaves "other-name" on the old inode.
TEST_F(SafeFileWrite, ARegularFileIsReplacedWholeAndItsOtherNamesKeepTheOldContent) {
    const fs::path target = folder() / "shot.png";
    writeText(target, "the old picture");
    fs::create_hard_link(target, folder() / "other-name");
    std::string error;
    ASSERT_TRUE(writeFileSafely(target, "the new picture", error)) << error;
    EXPECT_EQ(readText(target), "the new picture");
    EXPECT_EQ(readText(folder() / "other-name"), "the old picture") << "written through the old file";
    EXPECT_EQ(strayNames(folder(), {"shot.png", "other-name"}), std::vector<std::string>{});
}

TEST_F(SafeFileWrite, ALinkPlantedAtTheOldTemporaryNameIsNotFollowed) {
    const fs::path target = folder() / "shot.png";
    writeText(folder() / "victim", "somebody's file");
    // This name can be worked out from outside the process, as it is the target plus ".tmp-" and
    // the process id. If the writer opened it, the bytes would land in the victim; the planted
    // link must also still be there afterwards.
    const fs::path planted = target.string() + ".tmp-" + std::to_string(::getpid());
    fs::create_symlink(folder() / "victim", planted);
    std::string error;
    ASSERT_TRUE(writeFileSafely(target, "picture", error)) << error;
    EXPECT_EQ(readText(target), "picture");
    EXPECT_EQ(readText(folder() / "victim"), "somebody's file");
    EXPECT_TRUE(fs::is_symlink(planted));
}

// Names created in `folder` while `body` runs.
std::vector<std::string> namesCreatedDuring(const fs::path& folder, const std::function<void()>& body) {
    // Non-blocking mode lets the read loop below end once the queue is empty, where a blocking
    // read would wait for another event.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    // The watch is in place before body() runs, so its events queue up meanwhile. IN_CREATE
    // reports files made in the folder but not names that arrive by rename, which inotify reports
    // as moves.
    EXPECT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
    body();
    std::vector<std::string> names;
    // The buffer is read in place as inotify_event records, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t size = ::read(watch, buffer, sizeof buffer); size > 0;
         size = ::read(watch, buffer, sizeof buffer)) {
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            names.emplace_back(event->len > 0 ? event->name : "");
            // Records vary in length: `len` counts the name's bytes with their zero padding, so
            // the next record starts at the header's size plus `len`. One read can return several
            // records.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return names;
}

TEST_F(SafeFileWrite, TheTemporaryNameCannotBeGuessed) {
    const fs::path target = folder() / "shot.png";
    const std::vector<std::string> names = namesCreatedDuring(folder(), [&] {
        std::string error;
        EXPECT_TRUE(writeFileSafely(target, "first", error)) << error;
        EXPECT_TRUE(writeFileSafely(target, "second", error)) << error;
    });
    // Two writes give two created names, because the final rename onto shot.png is not a creation.
    // A direct write to the target would instead list "shot.png".
    ASSERT_EQ(names.size(), 2u) << "one temporary file per write, in the target's folder";
    EXPECT_NE(names[0], names[1]);
    for (const std::string& name : names) {
        EXPECT_EQ(name.find(std::to_string(::getpid())), std::string::npos) << name;
    }
}

TEST_F(SafeFileWrite, TheGamesOwnFilesAreRefusedByAnyName) {
    const fs::path data = folder() / "data";
    fs::create_directory(data);
    writeText(data / "prefs.db", "progress");
    fs::create_hard_link(data / "prefs.db", folder() / "hard-link");
    // The second path does not exist yet. Guarding has to cover it all the same, or a picture
    // could be written where the file will later be made.
    const GuardedFiles guarded({data / "prefs.db", data / "prefs.db-wal"});
    struct Case {
        fs::path target;
        std::string guardedName;
    };
    // The cases reach a guarded file by its plain path, by a path with a detour through "..", by a
    // hard link in another folder and by a name with no file. The error quotes the path as it was
    // given, then the guarded path it matched: for "hard-link" that is data/prefs.db.
    const Case cases[] = {
        {data / "prefs.db", "prefs.db"},
        {folder() / "data" / ".." / "data" / "prefs.db", "prefs.db"},
        {folder() / "hard-link", "prefs.db"},
        {data / "prefs.db-wal", "prefs.db-wal"}, // absent: compared by its path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string error;
        EXPECT_FALSE(writeFileSafely(c.target, "a picture", error));
        EXPECT_EQ(error, "cannot write " + c.target.string() + ": it is the game's own file " +
                             (data / c.guardedName).string());
        EXPECT_FALSE(GrowingFile::create(c.target, error).has_value());
    }
    EXPECT_EQ(readText(data / "prefs.db"), "progress");
    EXPECT_FALSE(fs::exists(data / "prefs.db-wal"));
    EXPECT_EQ(strayNames(data, {"prefs.db"}), std::vector<std::string>{});
    std::string error;
    // The guard covers the listed files and not their folder, so another name beside them can
    // still be written.
    EXPECT_TRUE(writeFileSafely(data / "shot.png", "a picture", error)) << error;
}

// The guard object is gone before the write, so the same path that would have been refused is now
// replaced.
TEST_F(SafeFileWrite, FilesAreGuardedOnlyWhileTheirScopeLives) {
    const fs::path store = folder() / "prefs.db";
    writeText(store, "progress");
    { const GuardedFiles guarded({store}); }
    std::string error;
    EXPECT_TRUE(writeFileSafely(store, "replaced", error)) << error;
    EXPECT_EQ(readText(store), "replaced");
}

TEST_F(SafeFileWrite, AGrowingFileHoldsEachAppendAtOnce) {
    const fs::path target = folder() / "run.dprec";
    writeText(target, "an older recording");
    std::string error;
    std::optional<GrowingFile> file = GrowingFile::create(target, error);
    ASSERT_TRUE(file) << error;
    // Creating the file already empties the target, unlike writeFileSafely(), which swaps in
    // finished content.
    EXPECT_EQ(readText(target), "") << "the older recording is replaced from the start";
    ASSERT_TRUE(file->append("header\n", error)) << error;
    // The file is read back through its path while it is still open, so bytes waiting in a buffer
    // of the process would be missing here.
    EXPECT_EQ(readText(target), "header\n") << "a kill now would lose what was appended";
    ASSERT_TRUE(file->append("frame\n", error)) << error;
    ASSERT_TRUE(file->close(error)) << error;
    EXPECT_EQ(readText(target), "header\nframe\n");
    EXPECT_EQ(strayNames(folder(), {"run.dprec"}), std::vector<std::string>{});
}

TEST_F(SafeFileWrite, WritesPastAFileSizeLimitFail) {
    // The limit binds the whole process: the writes run in a child.
    const fs::path shot = folder() / "shot.png";
    const fs::path recording = folder() / "run.dprec";
    // Output still buffered would be copied into the child by fork and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write fails
        // with EFBIG instead, and its text "File too large" can reach `error`.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 4096 bytes exceed the 1024-byte limit. For the recording, the first 1000 bytes fit and
        // must succeed, while 4096 more would bring it to 5096 and must be reported as failed.
        const std::string big(4096, 'x');
        std::string error;
        const bool wholeRefused =
            !writeFileSafely(shot, big, error) && error.find("File too large") != std::string::npos;
        std::optional<GrowingFile> file = GrowingFile::create(recording, error);
        const bool growingRefused = file && file->append(std::string(1000, 'y'), error) &&
                                    !file->append(big, error) &&
                                    error.find("File too large") != std::string::npos;
        // _Exit leaves without running destructors, so the child does not clean up the fixture it
        // shares with the parent or go on into the remaining tests. The exit status carries the
        // verdict back.
        std::_Exit(wholeRefused && growingRefused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write past the limit was not reported";
    EXPECT_FALSE(fs::exists(shot)) << "a partial screenshot is left";
    EXPECT_EQ(strayNames(folder(), {"run.dprec"}), std::vector<std::string>{});
}

} // namespace
} // namespace engine::platform
