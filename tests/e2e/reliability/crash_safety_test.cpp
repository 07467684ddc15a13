// Saved progress survives the game being killed at any moment. A writer process stores coins and
// unlocks through Data and is killed with SIGKILL at random points, hundreds of times in a row on the
// same store; after every kill the store opens cleanly, passes SQLite's integrity check and holds every
// value the writer reported as written.
#include "child_process.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "files.hpp"
#include "game/data.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <array>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <thread>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Entries = std::array<int, Data::kArraySize>;

constexpr int kKills = 200;
constexpr unsigned kSeed = 20240611;

// What the writer reported before it died.
struct Reports {
    bool opened = false;
    int openedWith = 0;
    int coins = 0;
    Entries weapons{};
    int lines = 0;
};

void take(const std::string& line, Reports& reports) {
    std::istringstream words(line);
    std::string what;
    int value = 0;
    words >> what >> value;
    ++reports.lines;
    if (what == "open") {
        reports.opened = true;
        reports.openedWith = value;
    } else if (what == "coins") {
        reports.coins = std::max(reports.coins, value);
    } else if (what == "weapons") {
        int& entry = reports.weapons[static_cast<std::size_t>(value % Data::kArraySize)];
        entry = std::max(entry, value);
    }
}

// Saved progress as the game sees it when it next starts.
struct Progress {
    int coins = 0;
    Entries weapons{};
    Entries levels{};
};

bool anyDamagedCopy(const fs::path& directory) {
    return std::any_of(fs::directory_iterator(directory), fs::directory_iterator(), [](const auto& entry) {
        return entry.path().filename().string().find(".damaged-") != std::string::npos;
    });
}

class ReliabilityCrash : public ::testing::Test {
protected:
    fs::path storeDir() const { return temp_.path() / "data"; }
    fs::path storeFile() const { return storeDir() / "prefs.db"; }
    fs::path writerLog() const { return temp_.path() / "writer.log"; }

    // Opens a copy of the store as the crash left it, so the next writer still meets the crash itself.
    void inspectCopy(Progress& progress) {
        const fs::path copyDir = temp_.path() / "copy";
        fs::remove_all(copyDir);
        fs::create_directories(copyDir);
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = storeFile().string() + suffix;
            if (fs::exists(from)) {
                fs::copy_file(from, copyDir / from.filename());
            }
        }
        const fs::path copy = copyDir / "prefs.db";
        if (fs::exists(copy)) {
            ASSERT_EQ(integrityOf(copy), "ok");
        }
        readProgress(copy, progress);
    }

    void readProgress(const fs::path& file, Progress& progress) {
        engine::log::CaptureSink log;
        engine::prefs::Store store = engine::prefs::Store::openFile(file);
        ASSERT_TRUE(store.persistent());
        ASSERT_EQ(log.count(engine::log::Level::Warning, ""), 0)
            << "opening the store warned: " << log.lines().front().text;
        engine::prefs::ActiveStoreScope scope(store);
        Data::LoadData();
        progress.coins = Data::Coins();
        progress.weapons = Data::totalWeapons;
        progress.levels = Data::totalLevel;
    }

    std::string writerOutput() const { return "\nwriter's log:\n" + readBytes(writerLog()); }

    test::TempDir temp_;

private:
    engine::log::StderrSilence quiet_;
};

// Where in the writer's life the kill lands: after this many reports, then this many microseconds.
struct Moment {
    int reports = 0;
    int microseconds = 0;
};

TEST_F(ReliabilityCrash, KilledWriterNeverLosesAReportedValue) {
    std::mt19937 random(kSeed);
    Progress known;
    int killsBeforeOpen = 0;
    int killsWhileWriting = 0;
    std::chrono::microseconds startup{0};

    for (int kill = 0; kill < kKills; ++kill) {
        // A quarter of the kills land anywhere from exec to the first writes, the rest mid-run.
        Moment moment;
        if (kill == 1) {
            // Right after the launch: the store is never open yet, however loaded the machine is.
            moment.microseconds = 0;
        } else if (kill > 0 && random() % 4 == 0) {
            const auto span = static_cast<unsigned>(startup.count() * 5 / 4 + 1);
            moment.microseconds = static_cast<int>(random() % span);
        } else {
            moment.reports = 1 + static_cast<int>(random() % 40);
            moment.microseconds = static_cast<int>(random() % 300);
        }

        LaunchOptions options;
        options.arguments = {"write", storeFile().string()};
        options.outputFile = writerLog();
        options.pipeStdout = true;
        const auto launched = std::chrono::steady_clock::now();
        ChildProcess writer = ChildProcess::launch(STORE_HELPER, options);
        ASSERT_TRUE(writer.started());
        Reports reports;
        while (reports.lines < moment.reports) {
            const std::optional<std::string> line = writer.readLine();
            if (!line) {
                break;
            }
            take(*line, reports);
            if (kill == 0 && reports.lines == 1) {
                startup = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - launched);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment.microseconds));
        writer.kill();
        const Ending ending = writer.wait();
        ASSERT_EQ(ending.signal, SIGKILL)
            << "kill " << kill << ": the writer ended with " << describe(ending) << writerOutput();
        while (const std::optional<std::string> line = writer.readLine()) {
            take(*line, reports);
        }
        (reports.opened ? killsWhileWriting : killsBeforeOpen) += 1;

        if (reports.opened) {
            ASSERT_EQ(reports.openedWith, known.coins)
                << "kill " << kill << ": the writer found another balance";
        }
        Progress now;
        inspectCopy(now);
        if (HasFatalFailure()) {
            FAIL() << "kill " << kill;
        }
        // The write after the last report may have been committed just before the kill.
        const int expected = std::max(known.coins, reports.coins);
        ASSERT_GE(now.coins, expected) << "kill " << kill << ": a reported balance was lost";
        ASSERT_LE(now.coins, expected + 1) << "kill " << kill;
        for (std::size_t i = 0; i < now.weapons.size(); ++i) {
            const int reported = std::max(known.weapons[i], reports.weapons[i]);
            ASSERT_GE(now.weapons[i], reported) << "kill " << kill << ": unlock entry " << i << " was lost";
            // Stamps are written after the balance of the same number, the level entry before the unlock.
            ASSERT_LE(now.weapons[i], now.coins) << "kill " << kill << ", entry " << i;
            ASSERT_GE(now.levels[i], now.weapons[i]) << "kill " << kill << ", entry " << i;
            ASSERT_LE(now.levels[i], now.coins) << "kill " << kill << ", entry " << i;
            ASSERT_EQ(now.weapons[i] % Data::kArraySize, now.weapons[i] == 0 ? 0 : static_cast<int>(i));
        }
        ASSERT_FALSE(anyDamagedCopy(storeDir())) << "kill " << kill << writerOutput();
        known = now;
    }

    const std::string output = readBytes(writerLog());
    EXPECT_EQ(output.find("[warning]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    Progress last;
    readProgress(storeFile(), last);
    EXPECT_EQ(last.coins, known.coins);
    EXPECT_EQ(integrityOf(storeFile()), "ok");
    // Both kinds of moment must have happened for the test to mean anything.
    EXPECT_GT(killsBeforeOpen, 0);
    EXPECT_GT(killsWhileWriting, kKills / 2);
    EXPECT_GT(known.coins, kKills);
    RecordProperty("kills", kKills);
    RecordProperty("killsBeforeOpen", killsBeforeOpen);
    RecordProperty("finalCoins", known.coins);
    std::printf("%d kills (%d before the store was open), final balance %d\n", kKills, killsBeforeOpen,
                known.coins);
}

} // namespace
} // namespace reliability
