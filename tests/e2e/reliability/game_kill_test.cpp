// The game killed mid-mission keeps the coins it earned before the kill. The scenario runner plays
// wrong-parking missions back to back (scan, ticket, restart); the test watches the store from outside
// and kills the game with SIGKILL at a random moment after a random number of rewards: in flight, on
// the ticket screen, during the restart's scene load and its checkpoint. After every kill the store
// passes SQLite's integrity check and holds every reward that was committed before the kill, and every
// value the run stores is there with a value the game can have written: no key lost, none unknown.
#include "engine/log/log.hpp"
#include "engine/prefs/store.hpp"
#include "files.hpp"
#include "game_runs.hpp"
#include "support/temp_dir.hpp"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <thread>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kScanReward = 50;
constexpr int kRounds = 6;
constexpr int kMissionsPerRun = 4;
constexpr unsigned kSeed = 77;

// One wrong-parking mission from the city's start to the next city, pressed as docs/scenarios.md
// shows; the first-visit path keeps the kind the same every time.
constexpr const char* kMission =
    "wait 2\n"
    "press UIManager.welcomePanel[\"WelcomePanelCard/ConfirmButton\"]\n"
    "wait 0.4\n"
    "press UIManager.wrongParkingMessage[\"WrongParkingMessageCard/TakeActionButton\"]\n"
    "frames 1\n"
    "autopilot timeout 120\n"
    "wait 1.1\n";
constexpr const char* kTicketAndRestart =
    "press UIManager.wrongParkingTicketIssuePanel[\"WrongParkingTicketIssuePanelCard/IssueTicketButton\"]\n"
    "wait 1.1\n"
    "pref set IsFirstTimeInGame 0\n"
    "press UIManager.winPanel[\"WinPanelCard/RestartButton\"]\n"
    "wait 2.1\n"
    "call AdPanelView.CloseFullScreenAd\n";
constexpr const char* kFirstVisit = "pref set IsFirstTimeInGame 0\n"
                                    "scene Gameplay\n";

std::string firstLines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count && end != std::string::npos; ++i) {
        end = text.find('\n', end == 0 ? 0 : end + 1);
    }
    return text.substr(0, end);
}

class ReliabilityGameKill : public ::testing::Test {
protected:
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
    engine::log::StderrSilence quiet_;
};

TEST_F(ReliabilityGameKill, CoinsEarnedBeforeTheKillAreKept) {
    const fs::path probe = writeScript("probe.scn", std::string(kFirstVisit) + kMission +
                                                        "expect pref Coins >= 50\n"
                                                        "print GameManager.wrongParkedVehicle.length\n");
    const auto probeStart = Clock::now();
    ChildProcess probeRun = launchScript(dataDir(), probe, gameLog());
    const Ending probeEnding = probeRun.waitFor(std::chrono::minutes(3));
    const auto missionTime = std::chrono::duration_cast<milliseconds>(Clock::now() - probeStart);
    const std::string probeOutput = readBytes(gameLog());
    // A game that can no longer play a mission is a failure here, never a reason to skip the kills.
    ASSERT_TRUE(probeEnding.exited && probeEnding.exitCode == 0 &&
                probeOutput.find("probe.scn: passed") != std::string::npos)
        << "the game binary cannot play a mission from a script (" << describe(probeEnding) << "):\n"
        << firstLines(probeOutput, 12);
    int known = coins();
    ASSERT_EQ(known, kScanReward);
    const std::string lengthLine = "GameManager.wrongParkedVehicle.length = ";
    const std::size_t lengthAt = probeOutput.find(lengthLine);
    ASSERT_NE(lengthAt, std::string::npos) << probeOutput;
    const long long candidates = std::stoll(probeOutput.substr(lengthAt + lengthLine.size()));
    // Every key a wrong-parking run stores, with what the game may have written under it.
    const std::map<std::string, std::function<bool(long long)>> storedByTheRun = {
        {"Coins",
         [&](long long v) {
             return v % kScanReward == 0 && v <= known + kMissionsPerRun * kScanReward * kRounds;
         }},
        // The script clears it before each restart and the city sets it again.
        {"IsFirstTimeInGame", [](long long v) { return v == 0 || v == 1; }},
        {"LastGeneratedWrongCarNo", [&](long long v) { return v >= 0 && v < candidates; }},
        // The first flights show the key hint; each counts once, up to three.
        {"KeyHintFlights", [](long long v) { return v >= 1 && v <= 3; }},
    };
    const auto expectEveryStoredValue = [&](int round) {
        const auto values = committedValues(storeFile());
        for (const auto& [key, valid] : storedByTheRun) {
            const auto found = values.find(key);
            ASSERT_NE(found, values.end()) << "round " << round << ": \"" << key << "\" is lost";
            ASSERT_TRUE(found->second.has_value())
                << "round " << round << ": \"" << key << "\" is no integer";
            EXPECT_TRUE(valid(*found->second))
                << "round " << round << ": \"" << key << "\" = " << *found->second;
        }
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(storedByTheRun.contains(key))
                << "round " << round << ": unexpected key \"" << key << "\"";
        }
    };
    expectEveryStoredValue(-1);

    std::string missions = kFirstVisit;
    for (int i = 0; i < kMissionsPerRun; ++i) {
        missions += std::string(kMission) + kTicketAndRestart;
    }
    const fs::path script = writeScript("missions.scn", missions + "wait 600\n");
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const int rewards = 1 + static_cast<int>(random() % 2);
        const auto delay = milliseconds(random() % static_cast<unsigned>(missionTime.count() + 1));
        ChildProcess game = launchScript(dataDir(), script, gameLog());
        ASSERT_TRUE(game.started());
        // The rewards the test has seen committed; the kill may come after more.
        int seen = known;
        const auto deadline = Clock::now() + missionTime * (3 * rewards) + std::chrono::seconds(10);
        while (seen < known + rewards * kScanReward && Clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(5));
            seen = coins();
        }
        ASSERT_EQ(seen, known + rewards * kScanReward) << "round " << round << ": the rewards did not come\n"
                                                       << readBytes(gameLog());
        std::this_thread::sleep_for(delay);
        game.kill();
        const Ending ending = game.wait();
        const std::string output = readBytes(gameLog());
        ASSERT_EQ(ending.signal, SIGKILL)
            << "round " << round << ": the game ended with " << describe(ending) << "\n"
            << output;
        EXPECT_EQ(output.find("[warning] Preferences"), std::string::npos) << output;

        ASSERT_EQ(integrityOf(storeFile()), "ok") << "round " << round;
        const int now = coins();
        ASSERT_GE(now, seen) << "round " << round << ": a committed reward was lost";
        // Missions may end during the delay too, but never more than the script plays.
        ASSERT_LE(now, known + kMissionsPerRun * kScanReward) << "round " << round;
        ASSERT_EQ(now % kScanReward, 0) << "round " << round;
        expectEveryStoredValue(round);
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
