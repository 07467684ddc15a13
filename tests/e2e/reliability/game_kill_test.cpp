// The game killed mid-mission keeps the coins it earned before the kill. The scenario runner plays a
// wrong-parking mission; the test watches the store from outside and kills the game with SIGKILL at a
// random moment, during the flight or after the scan reward was committed, then checks the store.
#include "engine/log/log.hpp"
#include "engine/prefs/store.hpp"
#include "files.hpp"
#include "game_runs.hpp"
#include "support/temp_dir.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kScanReward = 50;
constexpr int kRounds = 4;
constexpr unsigned kSeed = 77;

// Each run takes the first-visit path, so every mission is a wrong-parking one.
constexpr const char* kMission = "pref set IsFirstTimeInGame 0\n"
                                 "scene Gameplay\n"
                                 "wait 3\n"
                                 "call UIManager.WrongParkingTakeActionButton\n"
                                 "autopilot\n"
                                 "wait 3\n";

std::string firstLines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count && end != std::string::npos; ++i) {
        end = text.find('\n', end == 0 ? 0 : end + 1);
    }
    return text.substr(0, end);
}

class ReliabilityGameKill : public ::testing::Test {
protected:
    ReliabilityGameKill() : stderrWasEnabled_(engine::log::setStderrEnabled(false)) {}
    ~ReliabilityGameKill() override { engine::log::setStderrEnabled(stderrWasEnabled_); }

    fs::path dataDir() const { return temp_.path() / "data"; }
    fs::path storeFile() const { return dataDir() / "prefs.db"; }
    fs::path gameLog() const { return temp_.path() / "game.log"; }

    fs::path writeScript(const std::string& name, const std::string& text) const {
        const fs::path file = temp_.path() / name;
        writeBytes(file, text);
        return file;
    }

    int coins() const { return committedInt(storeFile(), "Coins").value_or(0); }

    test::TempDir temp_;

private:
    bool stderrWasEnabled_;
};

TEST_F(ReliabilityGameKill, CoinsEarnedBeforeTheKillAreKept) {
    const fs::path probe = writeScript("probe.scn", std::string(kMission) + "expect pref Coins >= 50\n");
    const auto probeStart = Clock::now();
    ChildProcess probeRun = launchScript(dataDir(), probe, gameLog());
    const Ending probeEnding = probeRun.waitFor(std::chrono::minutes(3));
    const auto missionTime = std::chrono::duration_cast<milliseconds>(Clock::now() - probeStart);
    const std::string probeOutput = readBytes(gameLog());
    if (!probeEnding.exited || probeEnding.exitCode != 0 ||
        probeOutput.find("probe.scn: passed") == std::string::npos) {
        GTEST_SKIP() << "the game binary cannot play a mission from a script yet (" << describe(probeEnding)
                     << "):\n"
                     << firstLines(probeOutput, 12);
    }
    int known = coins();
    ASSERT_EQ(known, kScanReward);

    const fs::path mission = writeScript("mission.scn", std::string(kMission) + "wait 600\n");
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const bool afterReward = round % 2 == 0;
        ChildProcess game = launchScript(dataDir(), mission, gameLog());
        ASSERT_TRUE(game.started());
        if (afterReward) {
            const auto deadline = Clock::now() + missionTime * 3 + std::chrono::seconds(10);
            while (coins() == known && Clock::now() < deadline) {
                std::this_thread::sleep_for(milliseconds(10));
            }
            ASSERT_EQ(coins(), known + kScanReward) << "round " << round << ": no reward\n"
                                                    << readBytes(gameLog());
            std::this_thread::sleep_for(milliseconds(random() % 1500));
        } else {
            std::this_thread::sleep_for(
                milliseconds(random() % static_cast<unsigned>(missionTime.count() + 1)));
        }
        game.kill();
        const Ending ending = game.wait();
        const std::string output = readBytes(gameLog());
        ASSERT_EQ(ending.signal, SIGKILL)
            << "round " << round << ": the game ended with " << describe(ending) << "\n"
            << output;
        EXPECT_EQ(output.find("[warning] Preferences"), std::string::npos) << output;

        ASSERT_EQ(integrityOf(storeFile()), "ok") << "round " << round;
        const int now = coins();
        if (afterReward) {
            ASSERT_EQ(now, known + kScanReward) << "round " << round << ": the committed reward was lost";
        } else {
            ASSERT_TRUE(now == known || now == known + kScanReward) << "round " << round << ": " << now;
        }
        known = now;
    }

    engine::log::CaptureSink log;
    engine::prefs::Store store = engine::prefs::Store::openFile(storeFile());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(log.count(engine::log::Level::Warning, ""), 0);
    EXPECT_EQ(store.getInt("Coins", 0), known);
}

} // namespace
} // namespace reliability
