// A short soak through the game binary's own buttons: 50 wrong-parking missions back to back, each
// scanned by the autopilot, ticketed and restarted from the win panel, with every tenth one going home
// to the menu and back through its play button. Every mission must pay its 50 coins into the file, and
// the run must log no warning and no error. scripts/soak runs the long soak outside ./check.
#include "engine/log/log.hpp"
#include "engine/prefs/store.hpp"
#include "files.hpp"
#include "game_runs.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <string>

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr int kMissions = 50;
constexpr int kScanReward = 50;

std::string soakScript() {
    std::string script = "pref set IsFirstTimeInGame 0\nscene Gameplay\n";
    for (int mission = 1; mission <= kMissions; ++mission) {
        script += "wait 2\n"
                  "press UIManager.welcomePanel[\"WelcomePanelCard/ConfirmButton\"]\n"
                  "wait 0.4\n"
                  "press UIManager.wrongParkingMessage[\"WrongParkingMessageCard/TakeActionButton\"]\n"
                  "frames 1\n"
                  "autopilot timeout 120\n"
                  "wait 1.1\n"
                  "press UIManager.wrongParkingTicketIssuePanel[\"WrongParkingTicketIssuePanelCard/"
                  "IssueTicketButton\"]\n"
                  "wait 1.1\n"
                  "expect active UIManager.winPanel\n"
                  "expect pref Coins == " +
                  std::to_string(mission * kScanReward) +
                  "\n"
                  // The welcome path keeps every mission a wrong-parking one.
                  "pref set IsFirstTimeInGame 0\n";
        if (mission % 10 == 0) {
            script += "press UIManager.winPanel[\"WinPanelCard/HomeButton\"]\n"
                      "wait 2.1\n"
                      "expect scene MainMenu\n"
                      "wait 1\n"
                      "call AdPanelView.CloseFullScreenAd\n"
                      "wait 0.5\n"
                      "expect text WeaponSelection.currencyText \"" +
                      std::to_string(mission * kScanReward) +
                      "\"\n"
                      "press WeaponSelection.mainMenuPanel[\"PlayButton\"]\n"
                      "wait 2.1\n"
                      "call AdPanelView.CloseFullScreenAd\n"
                      "expect scene Gameplay\n";
        } else {
            script += "press UIManager.winPanel[\"WinPanelCard/RestartButton\"]\n"
                      "wait 2.1\n"
                      "call AdPanelView.CloseFullScreenAd\n";
        }
    }
    return script;
}

TEST(ReliabilitySoak, FiftyMissionsThroughTheGamesOwnButtonsPayEveryReward) {
    const engine::log::StderrSilence quiet;
    const test::TempDir temp;
    const fs::path script = temp.path() / "soak.scn";
    writeBytes(script, soakScript());
    const fs::path dataDir = temp.path() / "data";
    const fs::path log = temp.path() / "soak.log";
    LaunchOptions options;
    options.arguments = {"--headless", "--seed",        "1", "--script", script.string(),
                         "--data-dir", dataDir.string()};
    options.outputFile = log;
    const Ending ending = runToEnd(GAME_PROGRAM, options, std::chrono::minutes(8));
    GameRun run;
    run.ending = ending;
    run.output = readBytes(log);
    ASSERT_TRUE(ending.exited && ending.exitCode == 0) << describe(ending) << "\n" << run.output;
    EXPECT_NE(run.output.find("soak.scn: passed"), std::string::npos) << run.output;
    EXPECT_TRUE(run.warnings().empty()) << run.warnings().front();
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
    EXPECT_EQ(integrityOf(dataDir / "prefs.db"), "ok");
    EXPECT_EQ(committedInt(dataDir / "prefs.db", "Coins"), kMissions * kScanReward);
}

} // namespace
} // namespace reliability
