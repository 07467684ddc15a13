// The city pauses when the window loses focus during a mission, unless the player turned that off.
#include "game/city_fixture.hpp"
#include "game/pause_on_focus_loss.hpp"

namespace test {
namespace {

class FocusLossTest : public CityTest {
protected:
    void startMission() {
        setReturningPlayer(1);
        loadCityWithKind(0);
        press("WrongParkingTakeActionButton");
        focus = engine.createObject("focus").addComponent<PauseOnFocusLoss>();
        runFrames(1);
    }
    engine::Ref<PauseOnFocusLoss> focus;
};

TEST_F(FocusLossTest, LosingFocusDuringAMissionOpensThePausePanel) {
    startMission();
    engine.setApplicationPaused(true);
    EXPECT_EQ(engine.timeScale(), 0.0f);
    EXPECT_TRUE(panelShown(city.ui->pausePanel));
    engine.setApplicationPaused(false);
    EXPECT_TRUE(panelShown(city.ui->pausePanel)) << "the player resumes, not the focus";
}

TEST_F(FocusLossTest, TurnedOffTheGameGoesOn) {
    startMission();
    focus->TogglePauseOnFocusLoss();
    EXPECT_EQ(store.getInt(PauseOnFocusLoss::kSettingKey, -1), 0);
    engine.setApplicationPaused(true);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_FALSE(panelShown(city.ui->pausePanel));
}

TEST_F(FocusLossTest, AFinishedMissionIsNotPaused) {
    startMission();
    press("WrongParkingFailToScanAndIssueTicketOnTime");
    runSeconds(1.5);
    engine.setApplicationPaused(true);
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

struct LeaveCase {
    const char* button;
    const char* scene; // loaded once the delay has passed
};

class LeavingTheCity : public FocusLossTest, public ::testing::WithParamInterface<LeaveCase> {};

// Home or restart on the pause panel, then the window loses focus before the 2 s delay ends: the load
// still comes, the game never stays on the loading panel.
TEST_P(LeavingTheCity, AFocusLossWhileLoadingDoesNotHoldTheLoadOff) {
    startMission();
    press("PauseButton");
    press(GetParam().button);
    const engine::Ref<UIManager> leaving = city.ui;
    runSeconds(0.5);
    engine.setApplicationPaused(true);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_TRUE(panelShown(leaving->loadingPanel));
    runSeconds(2.0);
    EXPECT_FALSE(leaving) << "the city was never unloaded";
    EXPECT_EQ(engine.sceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeavingTheCity,
                         ::testing::Values(LeaveCase{"HomeButton", "MainMenu"},
                                           LeaveCase{"RestartButton", "Gameplay"}),
                         [](const auto& info) { return std::string(info.param.button); });

} // namespace
} // namespace test
