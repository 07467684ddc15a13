// The game against damaged and hostile data directories. In every case it starts and plays
// (`--headless --frames 300`, exit code 0), warns once naming the file and the reason, and never
// deletes what it found: a damaged store is moved aside whole and a fresh one takes its place, and a
// store it cannot use right now (locked, full disk, read-only directory) is left exactly as it was,
// so the progress in it is there again on the next start.
#include "engine/log/log.hpp"
#include "engine/prefs/store.hpp"
#include "files.hpp"
#include "full_disk.hpp"
#include "game_runs.hpp"
#include "support/temp_dir.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 300;
constexpr int kSavedCoins = 150;
constexpr uid_t kNobody = 65534;

enum class Outcome {
    Quiet,      // the file is fine as it is: no warning
    FreshStore, // moved aside, a fresh store in its place
    InMemory,   // left as it is; this run keeps progress in memory
};

// Something that stays in the way while the game runs, and is cleared before it starts again.
class Obstacle {
public:
    virtual ~Obstacle() = default;
    virtual void clear() {}
};

// Where a case runs; prepare() may move the data directory and choose the user.
struct Setting {
    fs::path root;
    fs::path dataDir;
    std::optional<uid_t> user;
    std::string skip; // why the case cannot run here; empty when it can
    fs::path storeFile() const { return dataDir / "prefs.db"; }
};

// A store with progress in it, spread over several pages, everything in the main file.
void seedStore(const fs::path& file) {
    engine::prefs::Store store = engine::prefs::Store::openFile(file);
    for (int i = 0; i < 300; ++i) {
        store.setString("note" + std::to_string(i),
                        "a value long enough to fill a few pages " + std::to_string(i));
    }
    store.setInt("Coins", kSavedCoins);
    store.checkpoint();
}

// Permissions bind only an ordinary user: root runs the game as nobody, with the case's files its own.
void runUnprivileged(Setting& setting) {
    if (::geteuid() != 0) {
        return;
    }
    setting.user = kNobody;
    // The test's own temporary directory may be closed to others by the umask.
    fs::permissions(setting.root.parent_path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(setting.root)) {
        if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) {
            setting.skip = "cannot give the case's files to nobody";
        }
    }
    if (::chown(setting.root.c_str(), kNobody, kNobody) != 0) {
        setting.skip = "cannot give the case's directory to nobody";
    }
}

// Another process holding SQLite's exclusive lock on the store. Locks belong to a process and end when
// it closes any descriptor of the file, so the test cannot hold one itself while it reads the file.
class ExclusiveLock final : public Obstacle {
public:
    ExclusiveLock(const fs::path& file, const fs::path& outputFile) {
        LaunchOptions options;
        options.arguments = {"lock", file.string()};
        options.outputFile = outputFile;
        options.pipeStdout = true;
        holder_.emplace(ChildProcess::launch(STORE_HELPER, options));
        locked_ = holder_->readLine() == std::optional<std::string>("locked");
    }
    void clear() override { holder_.reset(); }
    bool locked() const { return locked_; }

private:
    std::optional<ChildProcess> holder_;
    bool locked_ = false;
};

// A full disk that is cleared when the case is.
class FullDiskObstacle final : public Obstacle {
public:
    explicit FullDiskObstacle(const fs::path& mountPoint) : disk_(mountPoint) {}
    void clear() override { disk_.clear(); }
    FullDisk& disk() { return disk_; }

private:
    FullDisk disk_;
};

std::unique_ptr<FullDiskObstacle> fullDisk(Setting& setting) {
    if (::geteuid() != 0) {
        setting.skip = "mounting a small tmpfs needs root";
        return nullptr;
    }
    auto disk = std::make_unique<FullDiskObstacle>(setting.root / "disk");
    if (!disk->disk().mounted()) {
        setting.skip = disk->disk().failure();
        return nullptr;
    }
    setting.dataDir = setting.root / "disk" / "data";
    return disk;
}

// Restores a permission when the case is cleared.
class Permission final : public Obstacle {
public:
    Permission(fs::path path, fs::perms cleared) : path_(std::move(path)), cleared_(cleared) {}
    void clear() override { fs::permissions(path_, cleared_); }

private:
    fs::path path_;
    fs::perms cleared_;
};

class RemovedOnClear final : public Obstacle {
public:
    explicit RemovedOnClear(fs::path path) : path_(std::move(path)) {}
    void clear() override { fs::remove_all(path_); }

private:
    fs::path path_;
};

struct HostileCase {
    const char* name;
    Outcome outcome;
    const char* reason; // words of the warning that give the reason
    int coinsAfter;     // the balance once the obstacle is gone and the game started again
    std::function<std::unique_ptr<Obstacle>(Setting&)> prepare;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

std::unique_ptr<Obstacle> nothing() {
    return nullptr;
}

const HostileCase hostileCases[] = {
    // SQLite takes an empty file for a new database.
    {"ZeroLengthFile", Outcome::Quiet, "", 0,
     [](Setting& s) {
         writeBytes(s.storeFile(), "");
         return nothing();
     }},
    // An empty file beside a WAL with data is not new: the WAL may hold the progress.
    {"ZeroLengthFileBesideAWal", Outcome::FreshStore, "WAL", 0,
     [](Setting& s) {
         writeBytes(s.storeFile(), "");
         writeBytes(s.storeFile().string() + "-wal", randomBytes(8192, 7));
         return nothing();
     }},
    {"TruncatedInsideTheHeader", Outcome::FreshStore, "malformed", 0,
     [](Setting& s) {
         seedStore(s.storeFile());
         fs::resize_file(s.storeFile(), 100);
         return nothing();
     }},
    {"TruncatedToItsFirstPage", Outcome::FreshStore, "malformed", 0,
     [](Setting& s) {
         seedStore(s.storeFile());
         fs::resize_file(s.storeFile(), 4096);
         return nothing();
     }},
    {"RandomBytes", Outcome::FreshStore, "not a database", 0,
     [](Setting& s) {
         writeBytes(s.storeFile(), randomBytes(65536, 1));
         return nothing();
     }},
    // Valid header, garbage where the table's pages are.
    {"PagesOverwrittenWithRandomBytes", Outcome::FreshStore, "integrity check failed", 0,
     [](Setting& s) {
         seedStore(s.storeFile());
         std::string bytes = readBytes(s.storeFile());
         bytes.replace(4096, bytes.size() - 4096, randomBytes(bytes.size() - 4096, 2));
         writeBytes(s.storeFile(), bytes);
         return nothing();
     }},
    {"AnotherProgramsTable", Outcome::FreshStore, "no such column", 0,
     [](Setting& s) {
         sqlite3* raw = nullptr;
         sqlite3_open(s.storeFile().c_str(), &raw);
         sqlite3_exec(
             raw, "CREATE TABLE preferences (name, colour, size); INSERT INTO preferences VALUES (1, 2, 3)",
             nullptr, nullptr, nullptr);
         sqlite3_close(raw);
         return nothing();
     }},
    {"DirectoryInTheWay", Outcome::FreshStore, "unable to open", 0,
     [](Setting& s) {
         fs::create_directories(s.storeFile() / "notes");
         writeBytes(s.storeFile() / "notes" / "keep.txt", "somebody's notes");
         return nothing();
     }},
    {"ReadOnlyFile", Outcome::InMemory, "read-only", kSavedCoins,
     [](Setting& s) -> std::unique_ptr<Obstacle> {
         seedStore(s.storeFile());
         fs::permissions(s.storeFile(),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         runUnprivileged(s);
         return std::make_unique<Permission>(s.storeFile(), fs::perms::owner_read | fs::perms::owner_write |
                                                                fs::perms::group_read |
                                                                fs::perms::others_read);
     }},
    {"ReadOnlyDataDirectory", Outcome::InMemory, "Permission denied", kSavedCoins,
     [](Setting& s) -> std::unique_ptr<Obstacle> {
         seedStore(s.storeFile());
         runUnprivileged(s);
         fs::permissions(s.dataDir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
         return std::make_unique<Permission>(s.dataDir, fs::perms::owner_all);
     }},
    {"LockedByAnotherProcess", Outcome::InMemory, "locked", kSavedCoins,
     [](Setting& s) -> std::unique_ptr<Obstacle> {
         seedStore(s.storeFile());
         auto lock = std::make_unique<ExclusiveLock>(s.storeFile(), s.root / "lock.log");
         if (!lock->locked()) {
             s.skip = "could not lock the store";
         }
         return lock;
     }},
    {"DataDirectoryCannotBeCreated", Outcome::InMemory, "Not a directory", 0,
     [](Setting& s) -> std::unique_ptr<Obstacle> {
         writeBytes(s.root / "occupied", "a file where a directory should be");
         s.dataDir = s.root / "occupied" / "data";
         return std::make_unique<RemovedOnClear>(s.root / "occupied");
     }},
    {"FullDiskBeforeTheFirstStart", Outcome::InMemory, "full", 0,
     [](Setting& s) -> std::unique_ptr<Obstacle> {
         std::unique_ptr<FullDiskObstacle> disk = fullDisk(s);
         if (disk) {
             disk->disk().fill();
         }
         return disk;
     }},
    {"FullDiskWithSavedProgress", Outcome::InMemory, "disk", kSavedCoins,
     [](Setting& s) -> std::unique_ptr<Obstacle> {
         std::unique_ptr<FullDiskObstacle> disk = fullDisk(s);
         if (disk) {
             seedStore(s.storeFile());
             disk->disk().fill();
         }
         return disk;
     }},
};

// The damaged store's new name in the data directory, companions left out; empty when there is none.
std::vector<std::string> damagedNames(const fs::path& dataDir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dataDir, error)) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.db.damaged-") && !companion) {
            names.push_back(name);
        }
    }
    return names;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

class ReliabilityHostileFiles : public ::testing::TestWithParam<HostileCase> {
protected:
    test::TempDir temp_;

private:
    engine::log::StderrSilence quiet_;
};

TEST_P(ReliabilityHostileFiles, GameStartsWarnsOnceAndKeepsTheFile) {
    const HostileCase& c = GetParam();
    Setting setting;
    setting.root = temp_.path() / "case";
    setting.dataDir = setting.root / "data";
    fs::create_directories(setting.dataDir);
    std::unique_ptr<Obstacle> obstacle = c.prepare(setting);
    if (!setting.skip.empty()) {
        GTEST_SKIP() << setting.skip;
    }
    const Snapshot before = snapshotOf(setting.dataDir);
    const std::string dataDir = setting.dataDir.string();

    const GameRun first = runGame(setting.dataDir, kFrames, temp_.path() / "first.log", setting.user);
    if (setting.user && first.ending.exitCode == kCannotExecute) {
        GTEST_SKIP() << "the game binary cannot be run as an unprivileged user from this folder";
    }
    ASSERT_TRUE(first.ending.exited && first.ending.exitCode == 0) << describe(first.ending) << "\n"
                                                                   << first.output;
    EXPECT_NE(first.output.find("Ran " + std::to_string(kFrames) + " frames headless"), std::string::npos)
        << first.output;
    EXPECT_TRUE(first.errors().empty()) << joined(first.errors());

    const std::vector<std::string> warnings = first.warnings();
    if (c.outcome == Outcome::Quiet) {
        EXPECT_TRUE(warnings.empty()) << joined(warnings);
    } else {
        ASSERT_EQ(warnings.size(), 1u) << joined(warnings);
        const std::string& warning = warnings.front();
        EXPECT_NE(warning.find(dataDir), std::string::npos) << "no path in: " << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << "no \"" << c.reason << "\" in: " << warning;
        EXPECT_NE(warning.find(c.outcome == Outcome::InMemory ? "memory" : "fresh store"), std::string::npos)
            << warning;
        if (c.outcome == Outcome::InMemory && c.coinsAfter == kSavedCoins) {
            // Saved progress is shown read-only, not hidden behind an empty store.
            EXPECT_NE(warning.find("showing the progress stored in it"), std::string::npos) << warning;
        }
    }

    // Whatever was there is still there, byte for byte: in place, or under the damaged name.
    const Snapshot after = snapshotOf(setting.dataDir);
    const std::vector<std::string> moved = damagedNames(setting.dataDir);
    if (c.outcome == Outcome::FreshStore) {
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_NE(warnings.front().find(moved.front()), std::string::npos) << "the new name is not given";
        EXPECT_TRUE(fs::is_regular_file(setting.storeFile())) << "no fresh store in place";
    } else {
        EXPECT_TRUE(moved.empty()) << moved.front();
    }
    for (const auto& [name, bytes] : before) {
        std::string now = name;
        if (c.outcome == Outcome::FreshStore && name.starts_with("prefs.db")) {
            now.replace(0, std::string("prefs.db").size(), moved.front());
        }
        const auto found = after.find(now);
        if (c.outcome == Outcome::Quiet && now == "prefs.db") {
            continue;
        }
        ASSERT_NE(found, after.end()) << name << " is gone";
        EXPECT_TRUE(found->second == bytes) << name << " changed";
    }

    if (obstacle) {
        obstacle->clear();
    }
    const GameRun second = runGame(setting.dataDir, kFrames, temp_.path() / "second.log", setting.user);
    ASSERT_TRUE(second.ending.exited && second.ending.exitCode == 0) << describe(second.ending) << "\n"
                                                                     << second.output;
    EXPECT_TRUE(second.warnings().empty()) << "the next start still warns:" << joined(second.warnings());
    EXPECT_EQ(damagedNames(setting.dataDir).size(), moved.size()) << "the next start moved the store again";

    engine::log::CaptureSink log;
    engine::prefs::Store store = engine::prefs::Store::openFile(setting.storeFile());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(log.count(engine::log::Level::Warning, ""), 0);
    EXPECT_EQ(store.getInt("Coins", 0), c.coinsAfter);
    EXPECT_EQ(integrityOf(setting.storeFile()), "ok");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReliabilityHostileFiles, ::testing::ValuesIn(hostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace
} // namespace reliability
