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

} // namespace
} // namespace test
