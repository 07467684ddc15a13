// The game binary guarding the player's data: one game per data directory, screenshots that are
// complete files or failures, and a file-size limit that is an ordinary write error.
#include "engine/log/log.hpp"
#include "engine/prefs/store.hpp"
#include "files.hpp"
#include "full_disk.hpp"
#include "game_runs.hpp"
#include "support/processes.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The exit code expected of a game refused because another one holds the data directory. It
// differs from the 1 expected for a refused screenshot or recording target, so the two refusals
// cannot be mistaken for each other.
constexpr int kAnotherGameRunning = 3;

// Binary mode keeps the bytes as they are, since stores are compared whole. A file that cannot be
// opened gives an empty string instead of an error, which lets polling conditions read a lock file
// or log that does not exist yet.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every entry below `directory` with its bytes (directories as empty entries).
std::map<std::string, std::string> contentsOf(const fs::path& directory) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        // Keys are relative paths in a sorted map, so two snapshots compare equal whatever order
        // the directory is walked in. FIFOs and devices count as empty entries and are not opened:
        // reading a FIFO without a writer would block the test.
        contents[fs::relative(entry.path(), directory).string()] =
            entry.is_regular_file() ? readText(entry.path()) : std::string();
    }
    return contents;
}

// Mesa's software driver leaks a few bytes from a module it unloads before the leak check runs, where
// LeakSanitizer cannot tell them from ours: games that open a GL context run without the leak check.
constexpr const char* kWithoutLeakCheck = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

// The game with `arguments`, through /usr/bin/env when `opensGl`.
GameRun runWith(const std::vector<std::string>& arguments, const fs::path& outputFile, bool opensGl = false) {
    LaunchOptions options;
    options.arguments = arguments;
    if (opensGl) {
        // env takes NAME=value words before the program name, so the inserted pair must stand in
        // this order, ahead of the game's own arguments. {"--headless"} becomes {the ASAN_OPTIONS
        // setting, the game, "--headless"}.
        options.arguments.insert(options.arguments.begin(), {kWithoutLeakCheck, GAME_PROGRAM});
    }
    options.outputFile = outputFile;
    // Several tests run the game repeatedly with one log path. Removing the old log first means a
    // run that writes nothing reads as empty, not as the output of the run before.
    fs::remove(outputFile);
    GameRun run;
    run.ending = runToEnd(opensGl ? "/usr/bin/env" : GAME_PROGRAM, options, std::chrono::minutes(2));
    run.output = readText(outputFile);
    return run;
}

// Every test gets its own temporary directory. The data directory is a folder inside it, so
// scripts and logs written beside that folder do not show up in a snapshot of dataDir(). The
// folder does not exist until seed(), the test or the game creates it.
class ReliabilityGameGuard : public ::testing::Test {
protected:
    fs::path dataDir() const { return temp_.path() / "data"; }
    fs::path storeFile() const { return dataDir() / "prefs.db"; }

    void seed(int coins) const {
        fs::create_directories(dataDir());
        engine::prefs::Store store = engine::prefs::Store::openFile(storeFile());
        store.setInt("Coins", coins);
        store.setInt("IsFirstTimeInGame", 1);
        // Moves what was just written from the WAL into prefs.db itself. Tests then copy,
        // hard-link or restrict that one file and rely on the coins being in it.
        store.checkpoint();
    }

    test::TempDir temp_;

private:
    engine::log::StderrSilence quiet_;
};

// Waits up to about ten seconds for `condition`.
bool eventually(const std::function<bool()>& condition) {
    // 500 polls with 20 ms between them make 10 seconds, plus whatever time the condition itself
    // takes. A condition that already holds returns without sleeping.
    for (int i = 0; i < 500; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    // One more look after the last sleep, so a condition that came true during those 20 ms still
    // counts.
    return condition();
}

// The first game, idling in the menu: it earns nothing by itself there and just holds the directory.
// The menu stores its start-up state once and then writes nothing while it idles.
std::optional<ChildProcess> startHolder(const fs::path& dataDir, const fs::path& outputFile) {
    LaunchOptions first;
    // The frame count is there to outlast the checks, not to be reached: the caller ends this game
    // with kill() and wait().
    first.arguments = {"--headless", "--frames", "2000000000", "--data-dir", dataDir.string()};
    first.outputFile = outputFile;
    std::optional<ChildProcess> running(ChildProcess::launch(GAME_PROGRAM, first));
    // The function returns a value, so the ASSERT macros, which leave with a plain return, do not
    // compile here. Failures are recorded with EXPECT, and callers must follow up with
    // ASSERT_FALSE(HasFailure()) before using the process.
    EXPECT_TRUE(running->started());
    EXPECT_TRUE(eventually([&] { return !readText(dataDir / "dronepatrol.lock").empty(); }))
        << "the first game never took the lock";
    // seed() does not write totalWeapons0, so a committed 1 can only come from the running game.
    // That makes it the sign that the menu has stored its start-up state.
    EXPECT_TRUE(eventually([&] { return committedInt(dataDir / "prefs.db", "totalWeapons0") == 1; }))
        << "the first game never reached the menu";
    // Leaves time for start-up writes that may follow the one just seen. A caller that snapshots
    // the directory right afterwards needs it to be at rest.
    std::this_thread::sleep_for(milliseconds(200));
    return running;
}

TEST_F(ReliabilityGameGuard, ASecondGameOnTheSameDataDirectoryIsRefusedAndTouchesNothing) {
    seed(777);
    std::optional<ChildProcess> running = startHolder(dataDir(), temp_.path() / "first.log");
    ASSERT_FALSE(HasFailure());
    const fs::path lockFile = dataDir() / "dronepatrol.lock";
    // Taken while the first game idles, so any later difference is put down to the refused games.
    // It includes the lock file, whose content must not change either.
    const auto before = contentsOf(dataDir());

    // Three ways to start a second game: a fixed number of headless frames, autoplay, and a start
    // without --headless. The refusal must be the same for each, before a mission or a window
    // makes a difference.
    for (const std::vector<std::string>& second :
         {std::vector<std::string>{"--headless", "--frames", "60", "--data-dir", dataDir().string()},
          std::vector<std::string>{"--headless", "--autoplay", "--data-dir", dataDir().string()},
          std::vector<std::string>{"--frames", "60", "--data-dir", dataDir().string()}}) {
        const GameRun refused = runWith(second, temp_.path() / "second.log");
        ASSERT_TRUE(refused.ending.exited) << describe(refused.ending);
        EXPECT_EQ(refused.ending.exitCode, kAnotherGameRunning) << refused.output;
        // One newline means the refusal is a single line: nothing else may be printed before or
        // after it.
        EXPECT_EQ(std::count(refused.output.begin(), refused.output.end(), '\n'), 1) << refused.output;
        EXPECT_NE(refused.output.find("already running on the data directory " + dataDir().string()),
                  std::string::npos)
            << refused.output;
        // The lock file holds the process id and a newline, and the last character is cut off for
        // the search. With "4711\n" in the file the refusal must contain "4711".
        EXPECT_NE(refused.output.find(readText(lockFile).substr(0, readText(lockFile).size() - 1)),
                  std::string::npos)
            << "the running game's process id is not given: " << refused.output;
    }
    // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both snapshots, binary
    // store included, when they differ.
    EXPECT_TRUE(contentsOf(dataDir()) == before) << "the refused games changed the data directory";

    running->kill();
    running->wait();
    // Opened after the first game is gone, so the test reads what that game left on disk. It was
    // killed without a chance to tidy up, and its committed writes must still be there.
    engine::prefs::Store store = engine::prefs::Store::openFile(storeFile());
    EXPECT_EQ(store.getInt("Coins", 0), 777);
    EXPECT_EQ(store.getInt("totalWeapons0", 0), 1) << "the first game's own writes are gone";

    // Once the first game is gone the directory is free again, whatever way it ended.
    const GameRun next = runGame(dataDir(), 30, temp_.path() / "next.log");
    EXPECT_TRUE(next.ending.exited && next.ending.exitCode == 0) << describe(next.ending) << next.output;
}

TEST_F(ReliabilityGameGuard, TheLockFileDeletedOrReplacedUnderARunningGameStillKeepsASecondOneOut) {
    seed(777);
    const fs::path holderLog = temp_.path() / "holder.log";
    std::optional<ChildProcess> running = startHolder(dataDir(), holderLog);
    ASSERT_FALSE(HasFailure());
    const fs::path lockFile = dataDir() / "dronepatrol.lock";
    const std::string holder = readText(lockFile);
    ASSERT_FALSE(holder.empty());
    // A second game that got in would play five missions and store their coins.
    const auto secondIsRefused = [&](const std::string& when) {
        SCOPED_TRACE(when);
        // Autoplay is used because it would leave a trace: the coins it earns would replace the
        // seeded 777 that is checked at the end of the test.
        const GameRun refused = runWith({"--headless", "--autoplay", "--data-dir", dataDir().string()},
                                        temp_.path() / "second.log");
        ASSERT_TRUE(refused.ending.exited) << describe(refused.ending);
        EXPECT_EQ(refused.ending.exitCode, kAnotherGameRunning) << refused.output;
        // Naming the process is optional here, since the lock file may be missing or hold
        // something else at that moment. If a process is named, though, it must be the running
        // game.
        const std::size_t named = refused.output.find("(process ");
        if (named != std::string::npos) {
            // "(process " has 9 characters. For a holder of "4711\n", 5 characters long, 14 are
            // taken, which is exactly "(process 4711)": the closing bracket fills the place of the
            // newline.
            EXPECT_EQ(refused.output.substr(named, 9 + holder.size()),
                      "(process " + holder.substr(0, holder.size() - 1) + ")")
                << "another process than the running game is named: " << refused.output;
        }
    };
    // Waits for the path to hold the running game's exact content again. An empty file, or one
    // with another process id, does not satisfy it.
    const auto holderPutsItBack = [&] { return eventually([&] { return readText(lockFile) == holder; }); };

    // The second game is tried at once, without waiting for the file to return, and again after it
    // is back. The refusal must hold in both states.
    fs::remove(lockFile);
    secondIsRefused("the lock file deleted");
    EXPECT_TRUE(holderPutsItBack()) << "the running game did not put its lock file back";
    secondIsRefused("the lock file put back");

    // Written under another name and renamed over the lock file, so the path passes from the old
    // file to the new one in a single step and is not missing in between. The content differs from
    // the holder's, so the wait below succeeds only once the game has restored its own.
    writeBytes(lockFile.string() + ".new", test::deadProcessId() + "\n");
    fs::rename(lockFile.string() + ".new", lockFile);
    secondIsRefused("the lock file replaced");
    EXPECT_TRUE(holderPutsItBack()) << "the running game did not take the replaced lock file";
    EXPECT_NE(readText(holderLog).find("put it back"), std::string::npos) << readText(holderLog);

    // A replacement another process holds: the running game stops saving rather than write beside it.
    writeBytes(lockFile.string() + ".new", "");
    fs::rename(lockFile.string() + ".new", lockFile);
    // O_CLOEXEC matters because flock belongs to the open file: a descriptor inherited by the
    // games started below would share this lock and keep it alive after the test closes its own.
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    // The test itself plays the other process. LOCK_NB makes the call fail at once if the running
    // game already holds the new file, where a blocking call would hang the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(eventually([&] { return readText(holderLog).find("Stopped saving") != std::string::npos; }))
        << readText(holderLog);
    EXPECT_NE(readText(holderLog).find("another game took over the save folder"), std::string::npos);
    // Here the lock is the test's own, so the second game must be refused although the first one
    // has stopped saving. The descriptor has to stay open until this check is done.
    secondIsRefused("the lock file held by another process");
    ::close(other);

    running->kill();
    running->wait();
    // Read after the running game has ended. Giving up on saving must not cost what it had
    // committed earlier, so both the seeded coins and its own weapon entry are expected.
    const engine::prefs::Store store = engine::prefs::Store::openFile(storeFile());
    EXPECT_EQ(store.getInt("Coins", 0), 777) << "a second game stored its coins";
    EXPECT_EQ(store.getInt("totalWeapons0", 0), 1) << "the first game's own writes are gone";
}

// The player sees the stored progress of a store that cannot be written, is told why once in the menu
// and once in the city, and this run's coins stay in memory on top.
TEST_F(ReliabilityGameGuard, AReadOnlyStoreShowsItsProgressAndIsToldOnceInTheMenuAndTheCity) {
    seed(1234);
    const fs::path script = temp_.path() / "told.scn";
    // The script visits the menu twice and then the city twice. On the first visit to each the
    // banner is shown and is gone after the long wait; on the second it must stay away. Coins are
    // set to 1500 between the menu visits, and the second one must show that number although the
    // file cannot take it.
    writeBytes(script, "scene MainMenu\n"
                       "wait 1\n"
                       "call AdPanelView.CloseFullScreenAd\n"
                       "expect text WeaponSelection.currencyText \"1234\"\n"
                       "expect active SaveProblemNotice.banner\n"
                       "expect text SaveProblemNotice.message "
                       "\"Progress cannot be saved: the save file is read-only.\"\n"
                       "wait 9\n"
                       "expect inactive SaveProblemNotice.banner\n"
                       "pref set Coins 1500\n"
                       "scene MainMenu\n"
                       "wait 1\n"
                       "expect inactive SaveProblemNotice.banner\n"
                       "expect text WeaponSelection.currencyText \"1500\"\n"
                       "scene Gameplay\n"
                       "wait 1\n"
                       "expect active SaveProblemNotice.banner\n"
                       "wait 9\n"
                       "expect inactive SaveProblemNotice.banner\n"
                       "scene Gameplay\n"
                       "wait 1\n"
                       "expect inactive SaveProblemNotice.banner\n");
    // Done after seeding, since the seed needs to write the file. Only the store loses its write
    // permission: the data directory stays writable, so the file's own mode is the one obstacle.
    fs::permissions(storeFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LaunchOptions options;
    options.arguments = {"--headless", "--script", script.string(), "--data-dir", dataDir().string()};
    options.outputFile = temp_.path() / "told.log";
    if (::geteuid() == 0) {
        // Permissions bind only an ordinary user: the game runs as nobody, with the files its own.
        constexpr uid_t nobody = 65534;
        // The temporary directory still belongs to root, so the other user needs read and search
        // permission on it to reach the script and the data directory inside.
        fs::permissions(temp_.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        // Ownership of the folder and its files goes to the user who runs the game. The store's
        // mode stays read-only for its new owner, which is what the test depends on.
        for (const fs::path& path : {dataDir(), storeFile(), script}) {
            ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0) << path;
        }
        options.user = nobody;
    }
    // Captured after the permission and owner changes and just before the run, so the comparison
    // at the end covers the game's effect on the file alone.
    const std::string before = readText(storeFile());
    const Ending ending = runToEnd(GAME_PROGRAM, options, std::chrono::minutes(2));
    const std::string output = readText(options.outputFile);
    ASSERT_TRUE(ending.exited) << describe(ending) << output;
    EXPECT_EQ(ending.exitCode, 0) << output;
    EXPECT_NE(output.find("told.scn: passed"), std::string::npos) << output;
    EXPECT_TRUE(readText(storeFile()) == before) << "the read-only store changed";
}

// A store that is not a database is moved aside whole; the player is told where, in the menu and the city.
TEST_F(ReliabilityGameGuard, ADamagedStoreSetAsideIsToldInTheMenuAndTheCity) {
    fs::create_directories(dataDir());
    writeBytes(storeFile(), randomBytes(65536, 3));
    const fs::path script = temp_.path() / "damaged.scn";
    // The name the damaged file gets is not known in advance, so the script prints the message
    // instead of expecting a fixed text. The test then builds the expected line from the file it
    // finds.
    writeBytes(script, "scene MainMenu\n"
                       "wait 1\n"
                       "call AdPanelView.CloseFullScreenAd\n"
                       "expect active SaveProblemNotice.banner\n"
                       "print SaveProblemNotice.message.text\n"
                       "wait 9\n"
                       "expect inactive SaveProblemNotice.banner\n"
                       "scene Gameplay\n"
                       "wait 1\n"
                       "expect active SaveProblemNotice.banner\n"
                       "print SaveProblemNotice.message.text\n");
    const GameRun run = runWith({"--headless", "--script", script.string(), "--data-dir", dataDir().string()},
                                temp_.path() / "damaged.log");
    ASSERT_TRUE(run.ending.exited) << describe(run.ending);
    EXPECT_EQ(run.ending.exitCode, 0) << run.output;
    std::vector<fs::path> moved;
    // Looked up after the run, as the game picks the rest of the name. Exactly one match is
    // required: none would mean the old bytes are lost, several that one start set the store aside
    // more than once.
    for (const auto& entry : fs::directory_iterator(dataDir())) {
        if (entry.path().filename().string().starts_with("prefs.db.damaged-")) {
            moved.push_back(entry.path());
        }
    }
    ASSERT_EQ(moved.size(), 1u);
    const std::string told =
        "SaveProblemNotice.message.text = \"Saved progress was damaged and has been set aside as " +
        moved.front().string() + "; a new save was started.\"\n";
    const std::size_t menu = run.output.find(told);
    ASSERT_NE(menu, std::string::npos) << run.output;
    // The search goes on behind the first match, so the menu's line cannot be counted again as the
    // city's. A match at 100 that is 150 long resumes at 250.
    EXPECT_NE(run.output.find(told, menu + told.size()), std::string::npos) << "the city did not tell it";
}

// What the menu tells the player about saving, for what is in the way; nothing while saving works.
struct NoticeCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    const char* notice; // "" when saving works and nothing shows
    // Prepares the seeded data directory; gives why the case cannot run here, or "".
    std::function<std::string(const fs::path& dataDir, std::unique_ptr<FullDisk>& disk)> prepare;
    bool asOrdinaryUser = false; // permissions bind only an ordinary user: root runs the game as nobody
    bool readOnlyFolder = false; // the data directory write-protected once prepared
};

// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// in messages; without it a failure would show the raw bytes of the struct. It has to stay in the
// same namespace as the type.
void PrintTo(const NoticeCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr auto kNoPermissions = fs::perms::none;
// The owner can list the folder and open files in it, but cannot create, rename or delete entries,
// because that takes write permission on the folder itself.
constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

// Serves two cases that differ in the folder. Where the folder is writable, an unusable lock file
// can still be deleted or replaced by name, and no notice is expected; where the folder is
// write-protected, that way is closed and the notice must appear. The disk parameter is unnamed
// because no mount is needed.
std::string lockFileWithoutPermissions(const fs::path& dataDir, std::unique_ptr<FullDisk>&) {
    writeBytes(dataDir / "dronepatrol.lock", "");
    fs::permissions(dataDir / "dronepatrol.lock", kNoPermissions);
    return {};
}

// Entries follow the field order of NoticeCase: name, notice, prepare, asOrdinaryUser,
// readOnlyFolder. Flags left out at the end are false.
const NoticeCase noticeCases[] = {
    {"StoreWithoutPermissions", "Progress cannot be saved: the save file cannot be read.",
     [](const fs::path& dataDir, std::unique_ptr<FullDisk>&) {
         // Root reads a file whatever its mode says, so this obstacle exists only for an ordinary
         // user, hence the true that closes the entry.
         fs::permissions(dataDir / "prefs.db", kNoPermissions);
         return std::string();
     },
     true},
    {"LockFileWithoutPermissions", "", lockFileWithoutPermissions, true},
    {"DirectoryAtTheLockFile", "",
     [](const fs::path& dataDir, std::unique_ptr<FullDisk>&) {
         // A folder cannot be opened for writing as a file, so the lock cannot simply be taken at
         // this path. The case still expects saving to work and the menu to stay silent.
         fs::create_directory(dataDir / "dronepatrol.lock");
         return std::string();
     }},
    {"LockFileWithoutPermissionsInAReadOnlyFolder",
     "Progress cannot be saved: the lock file in the save folder is unusable.", lockFileWithoutPermissions,
     true, true},
    {"DiskFullFromTheStart", "Progress cannot be saved: the disk is full.",
     [](const fs::path& dataDir, std::unique_ptr<FullDisk>& disk) {
         if (::geteuid() != 0) {
             return std::string("mounting a small tmpfs needs root");
         }
         // The seeded folder goes away and its path becomes the mount point, so the game finds no
         // store at all and has to start one on the nearly full disk. The 300 coins from seed()
         // play no part in this case.
         fs::remove_all(dataDir);
         disk = std::make_unique<FullDisk>(dataDir);
         if (!disk->mounted()) {
             return disk->failure();
         }
         // fill() has to come first, because leaveFree() works by shortening the file that fill()
         // wrote. The 32768 bytes given back are 8 pages of 4096.
         disk->fill();
         // Room for an empty store, not for its WAL's shared memory: SQLite says "disk I/O error".
         disk->leaveFree(32768);
         return std::string();
     }},
};

class ReliabilitySaveNotices : public ReliabilityGameGuard,
                               public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ReliabilitySaveNotices, TheNoticeSaysWhatIsTrue) {
    const NoticeCase& c = GetParam();
    seed(300);
    // Owns the mount for the length of the test. As a local it is destroyed before the fixture's
    // temp_, so the small disk is unmounted before the directory around it is removed.
    std::unique_ptr<FullDisk> disk;
    // Runs after seed(), since most cases spoil files that seeding creates. A non-empty result is
    // the reason the case cannot run, and it decides between a skip and a failure.
    if (const std::string skip = c.prepare(dataDir(), disk); !skip.empty()) {
        // Only an ordinary user cannot mount the small disk; as root (CI) a failed mount is a failure.
        ASSERT_NE(::geteuid(), 0u) << skip;
        GTEST_SKIP() << skip;
    }
    const bool told = *c.notice != '\0';
    const fs::path script = temp_.path() / "notice.scn";
    // With a notice the script checks its exact text. Without one it checks that the banner is
    // absent and sets Coins to 4242, a value different from the seeded 300, so that the end of the
    // test can prove saving really worked.
    writeBytes(script, std::string("scene MainMenu\n"
                                   "wait 1\n"
                                   "call AdPanelView.CloseFullScreenAd\n") +
                           (told ? std::string("expect active SaveProblemNotice.banner\n"
                                               "expect text SaveProblemNotice.message \"") +
                                       c.notice + "\"\n"
                                 : std::string("expect inactive SaveProblemNotice.banner\n"
                                               "pref set Coins 4242\n")));
    LaunchOptions options;
    options.arguments = {"--headless", "--script", script.string(), "--data-dir", dataDir().string()};
    options.outputFile = temp_.path() / "notice.log";
    if (c.asOrdinaryUser && ::geteuid() == 0) {
        constexpr uid_t nobody = 65534;
        fs::permissions(temp_.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        ASSERT_EQ(::chown(script.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(dataDir().c_str(), nobody, nobody), 0);
        // Hands over whatever the case has put in the folder, such as a lock file, along with the
        // store. lchown changes an entry itself and would not follow a symbolic link to its
        // target.
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            ASSERT_EQ(::lchown(entry.path().c_str(), nobody, nobody), 0) << entry.path();
        }
        options.user = nobody;
    }
    // Comes last, once prepare and the change of owner are done, because from here on an ordinary
    // user can add nothing to the folder.
    if (c.readOnlyFolder) {
        fs::permissions(dataDir(), kReadOnlyFolder);
    }
    const Ending ending = runToEnd(GAME_PROGRAM, options, std::chrono::minutes(2));
    // Given back before the first ASSERT, which may leave the test early: without write permission
    // an ordinary user could not delete the folder's entries when the temporary directory is
    // cleaned up. Reading the store below may need it as well.
    fs::permissions(dataDir(), fs::perms::owner_all);
    const std::string output = readText(options.outputFile);
    ASSERT_TRUE(ending.exited) << describe(ending) << output;
    EXPECT_EQ(ending.exitCode, 0) << output;
    EXPECT_NE(output.find("notice.scn: passed"), std::string::npos) << output;
    if (!told) {
        // Silence alone is not enough for these cases: the value set by the script must have been
        // committed to the store on disk.
        EXPECT_EQ(committedInt(storeFile(), "Coins"), 4242) << "this run's progress was not saved";
    }
}

// The last argument names the cases after their table entry instead of their index, giving for
// example Obstacles/ReliabilitySaveNotices.TheNoticeSaysWhatIsTrue/DiskFullFromTheStart, which can
// be used in a test filter.
INSTANTIATE_TEST_SUITE_P(Obstacles, ReliabilitySaveNotices, ::testing::ValuesIn(noticeCases),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

// A stored window size from a larger screen (or a tampered one) opens a window that fits the display,
// where it used to make every start fall back to headless.
TEST_F(ReliabilityGameGuard, AStoredWindowSizeIsClampedToTheDisplay) {
    ASSERT_TRUE(fs::exists("/usr/bin/xvfb-run")) << "xvfb-run is missing: scripts/install-deps installs it";
    seed(0);
    {
        // The inner scope ends this Store before the game starts, so the two do not have the file
        // open together.
        engine::prefs::Store store = engine::prefs::Store::openFile(storeFile());
        store.setInt("WindowWidth", 20000);
        store.setInt("WindowHeight", 20000);
    }
    LaunchOptions options;
    // env first drops SDL_VIDEODRIVER, so a driver chosen in the surrounding environment cannot
    // replace the real window, then sets the sanitizer options. xvfb-run -a picks a free display
    // number, and -s hands the server one screen of 1024x768 at 24 bits. The game is started
    // without --headless on purpose.
    options.arguments = {"-u",         "SDL_VIDEODRIVER",       kWithoutLeakCheck, "xvfb-run", "-a",
                         "-s",         "-screen 0 1024x768x24", GAME_PROGRAM,      "--frames", "30",
                         "--data-dir", dataDir().string()};
    options.outputFile = temp_.path() / "window.log";
    const Ending ending = runToEnd("/usr/bin/env", options, std::chrono::minutes(2));
    const std::string output = readText(options.outputFile);
    ASSERT_TRUE(ending.exited && ending.exitCode == 0) << describe(ending) << output;
    EXPECT_EQ(output.find("No window could be opened"), std::string::npos) << output;
    const engine::prefs::Store store = engine::prefs::Store::openFile(storeFile());
    // The store is read back to see the size the game kept. 20000 must have come down to the
    // screen's 1024 by 768, and a width of 0 would mean the entry was lost and not clamped.
    EXPECT_GT(store.getInt("WindowWidth", 0), 0);
    EXPECT_LE(store.getInt("WindowWidth", 0), 1024);
    EXPECT_LE(store.getInt("WindowHeight", 0), 768);
}

struct ScreenshotCase {
    const char* name;
    // Gives the screenshot's path; empty with `skip` set when the case cannot run here.
    std::function<fs::path(const fs::path& root, std::unique_ptr<FullDisk>& disk, std::string& skip)> place;
    // Text that must appear in the game's output. It can be as little as the file's name, or the
    // system's own message for the error.
    const char* reason;
};

void PrintTo(const ScreenshotCase& c, std::ostream* out) {
    *out << c.name;
}

const ScreenshotCase screenshotCases[] = {
    {"BelowARegularFile",
     [](const fs::path& root, std::unique_ptr<FullDisk>&, std::string&) {
         // An ordinary file stands where the path needs a folder, so neither opening the shot nor
         // creating its parent directory can succeed. This works for root too, unlike an obstacle
         // made of permissions.
         writeBytes(root / "blocker", "a file where a folder should be");
         return root / "blocker" / "shot.png";
     },
     "shot.png"},
    {"OnAFullDisk",
     [](const fs::path& root, std::unique_ptr<FullDisk>& disk, std::string& skip) {
         if (::geteuid() != 0) {
             skip = "mounting a small tmpfs needs root";
             return fs::path();
         }
         // Mounted beside the data directory, not over it as in the notice case. The store keeps
         // its space, and the screenshot is the one thing that meets the full disk.
         disk = std::make_unique<FullDisk>(root / "disk");
         if (!disk->mounted()) {
             skip = disk->failure();
             return fs::path();
         }
         disk->fill();
         return root / "disk" / "shot.png";
     },
     "No space left on device"},
};

class ReliabilityScreenshots : public ReliabilityGameGuard,
                               public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(ReliabilityScreenshots, AShotThatCannotBeWrittenFailsAndLeavesNoFile) {
    std::unique_ptr<FullDisk> disk;
    std::string skip;
    const fs::path shot = GetParam().place(temp_.path(), disk, skip);
    if (!skip.empty()) {
        // Only an ordinary user cannot mount the small disk; as root (CI) a failed mount is a failure.
        ASSERT_NE(::geteuid(), 0u) << skip;
        GTEST_SKIP() << skip;
    }
    const fs::path script = temp_.path() / "shot.scn";
    writeBytes(script, "scene MainMenu\nframes 2\nscreenshot \"" + shot.string() + "\"\n");
    // Three ways to ask for a shot: the option on a plain run, the screenshot command inside a
    // script, and the option with autoplay. A failed shot must fail the run in each of them.
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--frames", "5", "--screenshot", shot.string(), "--data-dir", dataDir().string()},
        {"--headless", "--script", script.string(), "--data-dir", dataDir().string()},
        {"--headless", "--autoplay", "--frames", "5", "--screenshot", shot.string(), "--data-dir",
         dataDir().string()},
    };
    for (const auto& arguments : runs) {
        // The second argument, --frames, --script or --autoplay, is what tells these runs apart in
        // a failure message.
        SCOPED_TRACE(arguments[1]);
        const GameRun run = runWith(arguments, temp_.path() / "shot.log", true);
        ASSERT_TRUE(run.ending.exited) << describe(run.ending);
        EXPECT_NE(run.ending.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(GetParam().reason), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Screenshot saved"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(shot));
        // In the case below a regular file the parent is no directory, and iterating over it would
        // throw. Names are searched for "shot.png" rather than compared, so a leftover such as
        // "shot.png.tmp" is caught as well.
        if (fs::is_directory(shot.parent_path())) {
            for (const auto& entry : fs::directory_iterator(shot.parent_path())) {
                EXPECT_EQ(entry.path().filename().string().find("shot.png"), std::string::npos)
                    << "a partial file is left: " << entry.path();
            }
        }
    }
}

TEST_F(ReliabilityGameGuard, ScriptAndAutoplayRunsWriteTheScreenshotOfTheirLastFrame) {
    const fs::path script = temp_.path() / "menu.scn";
    writeBytes(script, "scene MainMenu\nframes 2\n");
    const fs::path shot = temp_.path() / "last.png";
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--script", script.string(), "--screenshot", shot.string(), "--data-dir",
         dataDir().string()},
        {"--headless", "--autoplay", "--frames", "30", "--screenshot", shot.string(), "--data-dir",
         dataDir().string()},
    };
    for (const auto& arguments : runs) {
        SCOPED_TRACE(arguments[1]);
        // Without this the second run could pass on the picture left by the first.
        fs::remove(shot);
        const GameRun run = runWith(arguments, temp_.path() / "last.log", true);
        ASSERT_TRUE(run.ending.exited) << describe(run.ending);
        EXPECT_EQ(run.ending.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Screenshot saved"), std::string::npos) << run.output;
        // The eight bytes every PNG file starts with. A missing or empty file fails here as well,
        // because readText() then gives an empty string.
        EXPECT_EQ(readText(shot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ReliabilityScreenshots, ::testing::ValuesIn(screenshotCases),
                         [](const ::testing::TestParamInfo<ScreenshotCase>& info) {
                             return info.param.name;
                         });

// Something at the path a screenshot or recording is aimed at that the game must leave as it is.
struct TargetCase {
    const char* name;
    // The end of the refusal message. For /dev/null the whole text looked for is "cannot write
    // /dev/null: it is a device".
    const char* reason;
    // Gives the target; `dataDir` holds a seeded store.
    std::function<fs::path(const fs::path& root, const fs::path& dataDir)> place;
};

void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

const TargetCase targetCases[] = {
    // Root makes a scratch node like /dev/full; another user may not, and aims at /dev/null itself.
    {"Device", "it is a device",
     [](const fs::path& root, const fs::path&) {
         if (::geteuid() != 0) {
             return fs::path("/dev/null");
         }
         const fs::path node = root / "full";
         EXPECT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
         return node;
     }},
    {"Fifo", "it is a FIFO",
     [](const fs::path& root, const fs::path&) {
         // Opening a FIFO for writing normally waits until somebody reads from it, and nobody does
         // here. A game that opened the target before looking at its type could hang instead of
         // refusing.
         EXPECT_EQ(::mkfifo((root / "fifo").c_str(), 0644), 0);
         return root / "fifo";
     }},
    {"SymbolicLink", "it is a symbolic link",
     [](const fs::path& root, const fs::path&) {
         // The link's target lies inside the folder that is snapshotted, so a write that followed
         // the link would show up as changed bytes in "victim".
         writeBytes(root / "victim", "somebody's file");
         fs::create_symlink(root / "victim", root / "link");
         return root / "link";
     }},
    {"TheStore", "it is the game's own file",
     [](const fs::path&, const fs::path& dataDir) { return dataDir / "prefs.db"; }},
    {"TheStoresWal", "it is the game's own file",
     [](const fs::path&, const fs::path& dataDir) { return dataDir / "prefs.db-wal"; }},
    {"TheLockFile", "it is the game's own file",
     [](const fs::path&, const fs::path& dataDir) { return dataDir / "dronepatrol.lock"; }},
    {"AHardLinkToTheStore", "it is the game's own file",
     [](const fs::path& root, const fs::path& dataDir) {
         // A second name for the same file: its path has nothing in common with the store's, so
         // comparing paths would not reveal it. The two share device and inode number.
         fs::create_hard_link(dataDir / "prefs.db", root / "copy.png");
         return root / "copy.png";
     }},
};

class ReliabilityRefusedTargets : public ReliabilityGameGuard,
                                  public ::testing::WithParamInterface<TargetCase> {
protected:
    test::TempDir logs_; // beside the case's folder, which must stay as it was
};

TEST_P(ReliabilityRefusedTargets, AScreenshotOrRecordingThereIsRefusedAndChangesNothing) {
    seed(777);
    const fs::path target = GetParam().place(temp_.path(), dataDir());
    const auto kindOf = [](const fs::path& path) {
        std::error_code error;
        // Looks at the entry itself and does not follow a link, so a link replaced by a regular
        // file is noticed. The error_code overload reports a missing path as a type of its own
        // instead of throwing, which suits targets such as the WAL that may not exist yet.
        return fs::symlink_status(path, error).type();
    };
    const fs::file_type kindBefore = kindOf(target);
    const std::string store = readText(storeFile());
    // Covers the whole temporary directory, data directory included, so a lock file or WAL left
    // behind by a refused run would count as a change. This is why the logs go to logs_.
    const auto rootBefore = contentsOf(temp_.path());
    // Both options run against the same target and the same snapshot, so the first refusal must
    // leave everything in place for the second.
    for (const char* option : {"--screenshot", "--record"}) {
        SCOPED_TRACE(option);
        const GameRun run = runWith(
            {"--headless", "--frames", "5", option, target.string(), "--data-dir", dataDir().string()},
            logs_.path() / "refused.log", true);
        ASSERT_TRUE(run.ending.exited) << describe(run.ending);
        EXPECT_EQ(run.ending.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("cannot write " + target.string() + ": " + GetParam().reason),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(kindOf(target), kindBefore);
        EXPECT_TRUE(readText(storeFile()) == store) << "the store changed";
        EXPECT_TRUE(contentsOf(temp_.path()) == rootBefore) << "something was written beside the target";
    }
    // The store is opened only after the last snapshot comparison, since opening a database in WAL
    // mode can itself create files beside it.
    EXPECT_EQ(engine::prefs::Store::openFile(storeFile()).getInt("Coins", 0), 777);
}

INSTANTIATE_TEST_SUITE_P(Targets, ReliabilityRefusedTargets, ::testing::ValuesIn(targetCases),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// The game with `arguments` under a file-size limit of `blocks` of 512 bytes (ulimit -f).
GameRun runUnderFileSizeLimit(int blocks, const std::vector<std::string>& arguments,
                              const fs::path& outputFile) {
    LaunchOptions options;
    // With sh -c the first word after the command text becomes $0 and the rest "$@", so the game's
    // path is $0 and its arguments pass through unsplit. exec replaces the shell, which makes the
    // ending the game's own, while the limit carries over. 8 blocks allow files of 4096 bytes, 2
    // blocks 1024.
    options.arguments = {"-c", "ulimit -f " + std::to_string(blocks) + " && exec \"$0\" \"$@\"",
                         GAME_PROGRAM};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.outputFile = outputFile;
    GameRun run;
    run.ending = runToEnd("/bin/sh", options, std::chrono::minutes(2));
    run.output = readText(outputFile);
    return run;
}

// A recording whose writes start failing part way (here past a file-size limit) ends the game with an
// error, not a warning and success.
TEST_F(ReliabilityGameGuard, ARecordingThatCannotBeWrittenWholeIsAnError) {
    const fs::path recording = temp_.path() / "run.dprec";
    const GameRun run = runUnderFileSizeLimit(
        2,
        {"--headless", "--frames", "600", "--record", recording.string(), "--data-dir", dataDir().string()},
        temp_.path() / "limited.log");
    const std::string& output = run.output;
    // Writing past the limit raises SIGXFSZ, which by default kills the process. A normal exit
    // shows that the game met the limit as a failed write instead.
    ASSERT_TRUE(run.ending.exited) << describe(run.ending) << output;
    EXPECT_EQ(run.ending.exitCode, 1) << output;
    EXPECT_NE(output.find("the recording " + recording.string() + " stops here"), std::string::npos)
        << output;
    EXPECT_NE(output.find("File too large"), std::string::npos) << output;
    // The recording breaks off, but the game must go on to its last frame and report the error
    // through its exit code.
    EXPECT_NE(output.find("Ran 600 frames headless"), std::string::npos) << "the game itself was cut short";
}

TEST_F(ReliabilityGameGuard, AFileSizeLimitIsAnOrdinaryWriteError) {
    seed(150);
    // 8 blocks of 512 bytes: the store's WAL cannot grow past its first pages.
    const GameRun run = runUnderFileSizeLimit(
        8, {"--headless", "--frames", "120", "--data-dir", dataDir().string()}, temp_.path() / "limited.log");
    ASSERT_TRUE(run.ending.exited) << describe(run.ending) << run.output;
    // Unlike a broken recording, a store that cannot grow does not make the run fail. The 150
    // coins were checkpointed into prefs.db before the limit applied and must still be readable.
    EXPECT_EQ(run.ending.exitCode, 0) << run.output;
    EXPECT_EQ(engine::prefs::Store::openFile(storeFile()).getInt("Coins", 0), 150);
}

// A limit below the store's size leaves no room even for a private copy: the stored coins still show.
TEST_F(ReliabilityGameGuard, AFileSizeLimitBelowTheStoresSizeStillShowsTheStoredCoins) {
    fs::create_directories(dataDir());
    {
        engine::prefs::Store store = engine::prefs::Store::openFile(storeFile());
        // Forty entries make the database several pages long, so that it outgrows the limit used
        // below. The scope closes the store before its size and bytes are taken.
        for (int i = 0; i < 40; ++i) {
            store.setString("note" + std::to_string(i), "a value long enough to fill a few pages");
        }
        store.setInt("Coins", 4321);
        store.setInt("IsFirstTimeInGame", 1);
    }
    // The limit is 8 times 512, or 4096 bytes. The test means something only if the store is
    // larger than that, so a smaller one stops it here.
    ASSERT_GT(fs::file_size(storeFile()), 4096u);
    const std::string before = readText(storeFile());
    const fs::path script = temp_.path() / "limited.scn";
    // Two things are expected together: the stored 4321 is displayed, and the banner is up because
    // this run's progress cannot be saved.
    writeBytes(script, "scene MainMenu\n"
                       "wait 1\n"
                       "call AdPanelView.CloseFullScreenAd\n"
                       "expect text WeaponSelection.currencyText \"4321\"\n"
                       "expect active SaveProblemNotice.banner\n");
    const GameRun run = runUnderFileSizeLimit(
        8, {"--headless", "--script", script.string(), "--data-dir", dataDir().string()},
        temp_.path() / "limited.log");
    ASSERT_TRUE(run.ending.exited) << describe(run.ending) << run.output;
    EXPECT_EQ(run.ending.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("limited.scn: passed"), std::string::npos) << run.output;
    EXPECT_TRUE(readText(storeFile()) == before) << "the store changed";
}

} // namespace
} // namespace reliability
