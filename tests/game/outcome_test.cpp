// Ways a mission ends and the navigation around it: ignore, give up, time-outs, win against fail,
// pause, home, restart, the camera switch and the blink over the HUD.
#include "ads/ad_manager.hpp"
#include "ads/scripted_ad_network.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/city_fixture.hpp"

namespace test {
namespace {

class OutcomeTest : public CityTest {
protected:
    // A returning player in a wrong-parking mission that has taken action.
    void startWrongParkingSearch() {
        // The number passed here differs from the kind loaded next, as in the other tests that
        // choose a kind. Keep them different when adding a kind.
        setReturningPlayer(1);
        loadCityWithKind(0);
        press("WrongParkingTakeActionButton");
    }
    // The same, up to an open ticket panel.
    void openWrongParkingTicket() {
        startWrongParkingSearch();
        scan(offenderOf(0));
        // Just past the two-second ticket wait. The ASSERT below ends only this helper when it
        // fails, not the calling test, which is why the helper returns void.
        runSeconds(2.1);
        ASSERT_TRUE(panelShown(city.ui->wrongParkingTicketIssuePanel));
    }
};

TEST_F(OutcomeTest, IgnoringLeavesTheHudWithoutClockScanButtonOrMarkedOffender) {
    setReturningPlayer(1);
    loadCityWithKind(0);
    press("WrongParkingIgnoreButton");
    EXPECT_TRUE(panelShown(city.ui->gameplayPanel));
    EXPECT_FALSE(panelShown(city.ui->wrongParkingMessage));
    EXPECT_FALSE(panelShown(city.ui->timerBG));
    EXPECT_FALSE(panelShown(city.ui->startScannerButton));
    EXPECT_FALSE(city.ui->onScreenIndicator->gameObject().activeSelf());
    // Goes over the whole list and not just the mission's own car, so an offender left visible
    // anywhere in the city fails the test.
    for (const auto& car : city.wrongParkedCars) {
        EXPECT_FALSE(car->gameObject().activeSelf());
    }
    // A long run, so that a countdown or a delayed outcome started by mistake has time to show
    // itself as a panel.
    runSeconds(120.0);
    EXPECT_FALSE(panelShown(city.ui->winPanel));
    EXPECT_FALSE(panelShown(city.ui->failPanel));
}

TEST_F(OutcomeTest, GivingUpFailsOneSecondLaterWhileTheCountdownGoesOn) {
    startWrongParkingSearch();
    press("WrongParkingFailToScanAndIssueTicketOnTime");
    EXPECT_FALSE(panelShown(city.ui->wrongParkingTimerMessage));
    EXPECT_FALSE(panelShown(city.ui->gameplayPanel));
    // 57 frames, then 6 more below: the panel must appear between frames 57 and 63, which brackets
    // the 60 frames of one second without depending on the exact frame.
    runSeconds(0.95);
    EXPECT_FALSE(panelShown(city.ui->failPanel));
    runSeconds(0.1);
    EXPECT_TRUE(panelShown(city.ui->failPanel));
    // Read after the fail panel is up, so the drop below proves that failing does not stop the
    // ticks. Only a win sets missionCompleted in these tests.
    const float remaining = city.timer->totalTime;
    runSeconds(1.0);
    EXPECT_LT(city.timer->totalTime, remaining);
    EXPECT_FALSE(city.timer->missionCompleted);
}

// The name is also the prefix of the button names, so it must match them exactly. The panel is a
// pointer to member because the table is built before any city exists; the test applies it to the
// loaded UIManager.
struct GiveUpCase {
    int kind;
    const char* name;
    engine::Ref<engine::GameObject> UIManager::*timerMessage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const GiveUpCase& c, std::ostream* out) {
    *out << c.name;
}

class GiveUpTest : public OutcomeTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(GiveUpTest, GivingUpHidesTheKindsObjectiveAndFailsOneSecondLater) {
    const GiveUpCase& c = GetParam();
    // Gives kind 0 a stored 1 and the other kinds a stored 0, so the stored number never equals
    // the kind under test.
    setReturningPlayer(c.kind == 0 ? 1 : 0);
    loadCityWithKind(c.kind);
    press(std::string(c.name) + "TakeActionButton");
    ASSERT_TRUE(panelShown((*city.ui).*c.timerMessage));
    // Silenced so that the sound heard after the next press can only come from the give-up button.
    city.audio->buttonSound->stop(); // the take-action click
    press(std::string(c.name) + "FailToScanAndIssueTicketOnTime");
    // Hidden itself, not only with the HUD it sits on.
    EXPECT_FALSE(((*city.ui).*c.timerMessage)->activeSelf());
    EXPECT_FALSE(panelShown(city.ui->gameplayPanel));
    EXPECT_TRUE(city.audio->buttonSound->isPlaying());
    runSeconds(0.95);
    EXPECT_FALSE(panelShown(city.ui->failPanel));
    runSeconds(0.1);
    EXPECT_TRUE(panelShown(city.ui->failPanel));
    EXPECT_TRUE(city.ui->isMissionFail);
    EXPECT_FALSE(panelShown(city.ui->winPanel));
}

// The last argument turns each name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, GiveUpTest,
    ::testing::Values(GiveUpCase{0, "WrongParking", &UIManager::wrongParkingTimerMessage},
                      GiveUpCase{1, "TrafficSignal", &UIManager::trafficSignalTimerMessage},
                      GiveUpCase{2, "Garbage", &UIManager::garbageTimerMessage},
                      GiveUpCase{3, "FakePlate", &UIManager::fakePlateTimerMessage},
                      GiveUpCase{4, "ThiefChase", &UIManager::thiefChaseTimerMessage}),
    [](const ::testing::TestParamInfo<GiveUpCase>& info) { return std::string(info.param.name); });

// Holds the full button name, unlike the give-up table, which builds its names from a prefix.
struct IgnoreCase {
    int kind;
    const char* button;
    engine::Ref<engine::GameObject> UIManager::*message;
};

void PrintTo(const IgnoreCase& c, std::ostream* out) {
    *out << c.button;
}

class IgnoreTest : public OutcomeTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoreTest, IgnoringClosesTheBriefingToTheHudWithAClickAndStartsNothing) {
    const IgnoreCase& c = GetParam();
    setReturningPlayer(c.kind == 0 ? 1 : 0);
    loadCityWithKind(c.kind);
    ASSERT_TRUE(panelShown((*city.ui).*c.message));
    ASSERT_FALSE(panelShown(city.ui->gameplayPanel));
    press(c.button);
    EXPECT_FALSE(panelShown((*city.ui).*c.message));
    EXPECT_TRUE(panelShown(city.ui->gameplayPanel));
    EXPECT_TRUE(city.audio->buttonSound->isPlaying());
    EXPECT_FALSE(panelShown(city.ui->timerBG));
    EXPECT_FALSE(panelShown(city.ui->startScannerButton));
    // An untouched total is the proof that no countdown started: a running one would lose 50 units
    // in the 5 seconds below.
    const float countdown = city.timer->totalTime;
    runSeconds(5.0);
    EXPECT_FLOAT_EQ(city.timer->totalTime, countdown);
    EXPECT_FALSE(panelShown(city.ui->failPanel));
    EXPECT_FALSE(panelShown(city.ui->winPanel));
}

// Only kinds 0, 3 and 4 are listed; a kind belongs here only if its briefing has a button to
// ignore it.
INSTANTIATE_TEST_SUITE_P(
    KindsWithAnIgnoreButton, IgnoreTest,
    ::testing::Values(IgnoreCase{0, "WrongParkingIgnoreButton", &UIManager::wrongParkingMessage},
                      IgnoreCase{3, "FakePlateIgnoreButton", &UIManager::fakePlateMessage},
                      IgnoreCase{4, "ThiefChaseIgnoreButton", &UIManager::thiefChaseMessage}),
    [](const ::testing::TestParamInfo<IgnoreCase>& info) { return std::string(info.param.button); });

TEST_F(OutcomeTest, ATimeOutWhileTheTicketPanelIsOpenFailsTheMission) {
    openWrongParkingTicket();
    city.timer->totalTime = 3.0f; // 0.3 s left for the decision
    // Time runs out at 0.3 s and the fail panel follows a second later, at about 1.3 s: still
    // hidden at 0.4 s, shown by 1.4 s.
    runSeconds(0.4);
    EXPECT_EQ(log.count("⏰ Time Over!"), 1);
    EXPECT_FALSE(panelShown(city.ui->failPanel));
    runSeconds(1.0);
    EXPECT_TRUE(panelShown(city.ui->failPanel));
    EXPECT_TRUE(city.ui->isMissionFail);
    EXPECT_FALSE(city.timer->missionCompleted);
    EXPECT_FALSE(panelShown(city.ui->winPanel));
}

TEST_F(OutcomeTest, ATimeOutDuringTheTicketWaitFailsAndTheTicketPanelStillOpensWithItsCoins) {
    startWrongParkingSearch();
    city.timer->totalTime = 3.0f; // 0.3 s left
    // Scanned after the total is cut, so two waits overlap: the time-out at 0.3 s with its panel
    // at about 1.3 s, and the ticket panel at about 2 s. The failure does not cancel the second.
    scan(offenderOf(0));
    runSeconds(0.4);
    EXPECT_TRUE(log.contains("⏰ Time Over!"));
    runSeconds(1.0);
    EXPECT_TRUE(panelShown(city.ui->failPanel));
    runSeconds(1.0);
    EXPECT_TRUE(panelShown(city.ui->wrongParkingTicketIssuePanel));
    // Exactly one reward: the failure in between neither withholds the scan's coins nor adds to
    // them.
    EXPECT_EQ(Data::Coins(), UIManager::kScanReward);
}

TEST_F(OutcomeTest, WinningStopsTheCountdownAndAFailureInTheSameSecondShowsItsPanelToo) {
    openWrongParkingTicket();
    press("WrongParkingIssueTicketButton");
    EXPECT_TRUE(city.timer->missionCompleted);
    EXPECT_EQ(city.clock->text, "🎉 Congrats! Mission Complete!");
    EXPECT_FALSE(panelShown(city.ui->gameplayPanel));
    // Puts the two one-second delays half a second apart. Counted from the win, the win panel is
    // due at 1.0 s and the fail panel at 1.5 s, so the checks at 1.05 s and 1.55 s tell them
    // apart.
    runSeconds(0.5);
    press("WrongParkingFailToScanAndIssueTicketOnTime");
    const float remaining = city.timer->totalTime;
    runSeconds(0.55);
    EXPECT_TRUE(panelShown(city.ui->winPanel));
    EXPECT_FALSE(panelShown(city.ui->failPanel));
    runSeconds(0.5);
    EXPECT_TRUE(panelShown(city.ui->failPanel));
    // Both flags stay set: neither outcome clears or blocks the other.
    EXPECT_TRUE(city.ui->isMissionWin);
    EXPECT_TRUE(city.ui->isMissionFail);
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(city.timer->totalTime, remaining);
}

TEST_F(OutcomeTest, TheTimeOutAfterAFailureEndsAtTheGuard) {
    startWrongParkingSearch();
    city.timer->totalTime = 20.0f; // 2 s left
    press("WrongParkingFailToScanAndIssueTicketOnTime");
    runSeconds(1.1);
    ASSERT_TRUE(panelShown(city.ui->failPanel));
    city.ui->failPanel->setActive(false); // a second showing would bring it back
    // The time-out comes about 2 s after the press and a second fail routine would show its panel
    // at about 3 s; this run ends at 4.1 s, well past both.
    runSeconds(3.0);
    EXPECT_EQ(log.count("⏰ Time Over!"), 1);
    EXPECT_FALSE(panelShown(city.ui->failPanel));
}

TEST_F(OutcomeTest, PauseFreezesCountdownWaitsTweensAndDelayedCallsUntilResume) {
    startWrongParkingSearch();
    scan(offenderOf(0));
    press("PauseButton");
    EXPECT_EQ(engine.timeScale(), 0.0f);
    EXPECT_TRUE(panelShown(city.ui->pausePanel));
    const float remaining = city.timer->totalTime;
    const float fill = city.ui->wrongParkingScanningBar->fillAmount;
    // Requested while time already stands still, so its 0.3 s may only start to count after the
    // resume.
    city.starters[0]->invoke("ShowWrongParkingMission", 0.3f);
    runSeconds(5.0);
    EXPECT_FLOAT_EQ(city.timer->totalTime, remaining);
    EXPECT_FLOAT_EQ(city.ui->wrongParkingScanningBar->fillAmount, fill);
    EXPECT_FALSE(panelShown(city.ui->wrongParkingMessage));
    EXPECT_FALSE(panelShown(city.ui->wrongParkingTicketIssuePanel));
    press("ResumeButton");
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_FALSE(panelShown(city.ui->pausePanel));
    runSeconds(0.4);
    EXPECT_TRUE(panelShown(city.ui->wrongParkingMessage));
    EXPECT_LT(city.timer->totalTime, remaining);
    // Together with the 0.4 s above this makes 2.1 s of running time, the same ticket wait as
    // without a pause.
    runSeconds(1.7);
    EXPECT_TRUE(panelShown(city.ui->wrongParkingTicketIssuePanel));
}

struct LeaveCase {
    const char* button;
    const char* scene;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.button;
}

class LeaveTest : public OutcomeTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, FromThePausePanelUnpausesShowsLoadingAndLoadsTwoSecondsLaterWithAnAdvert) {
    // Declared before its scope, so the network outlives the scope that refers to it.
    ScriptedAdNetwork network;
    AdNetworkScope networkScope(network);
    network.setReady(FullScreenAdFormat::Interstitial, true);
    auto& ads = engine.createObject("AdManager").addComponent<AdManager>();
    engine.runFrame(kFrame);
    startWrongParkingSearch();
    press("PauseButton");
    // Drops the calls made during start-up and pausing, so the order checked below belongs to the
    // leave button alone.
    network.clearCalls();
    city.audio->buttonSound->stop(); // the pause click
    press(GetParam().button);
    EXPECT_TRUE(city.audio->buttonSound->isPlaying());
    // The scale has to be back at 1 here: delayed calls stand still at scale 0, and the load would
    // not come.
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_TRUE(panelShown(city.ui->loadingPanel));
    const std::vector<std::string> calls = network.callNames();
    const auto banner = std::find(calls.begin(), calls.end(), "showView Banner");
    const auto interstitial = std::find(calls.begin(), calls.end(), "show Interstitial");
    // Both must be found before their positions are compared, since a missing call gives end() and
    // the order would mean nothing.
    ASSERT_NE(banner, calls.end());
    ASSERT_NE(interstitial, calls.end());
    EXPECT_LT(banner, interstitial);
    runSeconds(1.9);
    EXPECT_EQ(engine.sceneName(), "Gameplay");
    EXPECT_TRUE(panelShown(city.ui->loadingPanel));
    runSeconds(0.2);
    EXPECT_EQ(engine.sceneName(), GetParam().scene);
    // Uses the reference from before the load, so the manager must live through the scene change.
    EXPECT_TRUE(ads.isActiveAndEnabled());
}

INSTANTIATE_TEST_SUITE_P(HomeAndRestart, LeaveTest,
                         ::testing::Values(LeaveCase{"HomeButton", "MainMenu"},
                                           LeaveCase{"RestartButton", "Gameplay"}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             return std::string(info.param.button);
                         });

TEST_F(OutcomeTest, RestartWithoutAnAdManagerStillLoadsAndNeverReplaysTheKind) {
    startWrongParkingSearch();
    press("RestartButton");
    runSeconds(2.1);
    runFrames(1);
    EXPECT_EQ(engine.sceneName(), "Gameplay");
    // The mission left was kind 0. The test asks only for another kind, so it holds whichever one
    // is picked.
    EXPECT_NE(Data::CurrentLevel(), 0);
}

TEST_F(OutcomeTest, TheCitySideHidesTheBannerWhenItStarts) {
    ScriptedAdNetwork network;
    AdNetworkScope networkScope(network);
    auto& ads = engine.createObject("AdManager").addComponent<AdManager>();
    engine.runFrame(kFrame);
    // Set by hand, so the city finds a banner to hide without one having been shown. Clearing the
    // calls next makes the count of one belong to the city's start.
    ads.isBannerShowing = true;
    network.clearCalls();
    setReturningPlayer(0);
    loadCity();
    EXPECT_EQ(network.count("hideView Banner"), 1);
    EXPECT_FALSE(ads.isBannerShowing);
}

TEST_F(OutcomeTest, TheCameraSwitchTogglesTheViewsAndTwicePressedRestoresTheFirst) {
    setReturningPlayer(0);
    loadCity();
    engine::GameObject& first = city.drones[0]->firstPersonCamera->gameObject();
    engine::GameObject& third = city.drones[0]->thirdPersonCamera->gameObject();
    ASSERT_TRUE(first.activeSelf());
    // Silence beforehand makes the later sound check prove the switch button's own click.
    ASSERT_FALSE(city.audio->buttonSound->isPlaying());
    press("SwitchCameraButton");
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(third.activeSelf());
    EXPECT_TRUE(city.audio->buttonSound->isPlaying());
    press("SwitchCameraButton");
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(third.activeSelf());
}

TEST_F(OutcomeTest, TheBlinkSwallowsTouchesUntilItsEndEventLetsThemThrough) {
    startWrongParkingSearch(); // the HUD with its pause button is back, the blink still plays
    // Sends touches through the UI system, where whatever lies on top takes them first. The time
    // scale is the witness: it stays 1 while the blink covers the pause button and drops to 0 once
    // a touch reaches it.
    auto& pointer = engine.system<engine::UiSystem>();
    const glm::vec2 centre{960.0f, 540.0f};
    pointer.pointerDown(0, centre);
    pointer.pointerUp(0, centre);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    runSeconds(0.6);
    pointer.pointerDown(0, centre);
    pointer.pointerUp(0, centre);
    EXPECT_EQ(engine.timeScale(), 0.0f);
}

TEST_F(OutcomeTest, ButtonsWorkSilentlyWithoutAnAudioManager) {
    // Must be set before the helper loads the city, because the options are read while the city is
    // built.
    options.audioManager = false;
    startWrongParkingSearch();
    ASSERT_FALSE(AudioManager::Instance);
    EXPECT_TRUE(panelShown(city.ui->gameplayPanel));
    scan(offenderOf(0));
    runSeconds(2.1);
    press("WrongParkingIssueTicketButton");
    runSeconds(1.1);
    EXPECT_TRUE(panelShown(city.ui->winPanel));
}

} // namespace
} // namespace test
