/*
 * Opens and closes the city's panels and carries out the buttons for pausing, leaving and
 * switching cameras. Other components reach it through the static instance, which is set on
 * creation. A mission's end runs as a routine: it clears the play screen, waits, then opens the
 * win or fail panel and sets the matching flag. Leaving the city goes through one shared path that
 * restores the time scale, shows the loading panel and loads the scene after a delay.
 */
#include "game/ui_manager.hpp"

#include "ads/ad_manager.hpp"
#include "detection/drone_properties.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/minimap.hpp"
#include "game/audio_manager.hpp"
#include "game/game_manager.hpp"
#include "game/mission_timer.hpp"

// Callers test the handle for null before use, as MissionTimer and PauseOnFocusLoss do, because a
// scene may have no manager.
engine::Ref<UIManager> UIManager::instance;

// Does nothing for an unset panel, so a scene may leave panels out.
void setPanelActive(const engine::Ref<engine::GameObject>& panel, bool active) {
    if (panel) {
        panel->setActive(active);
    }
}

void UIManager::onCreate() {
    // The manager created last takes the place of any earlier one.
    instance = this;
}

void UIManager::onStart() {
    // The ad manager is optional here and in leaveTheCity; without it the game goes on as usual.
    if (AdManager* ads = AdManager::Instance.get()) {
        ads->HideBannerAd();
    }
}

// The five CallToShow methods differ only in the panel they open. They close nothing, so a message
// that is already up stays up beside the new one.
void UIManager::CallToShowWrongParkingMission() {
    setPanelActive(wrongParkingMessage, true);
}

void UIManager::CallToShowTrafficSignalMission() {
    setPanelActive(trafficSignalMessage, true);
}

void UIManager::CallToShowGarbageMission() {
    setPanelActive(garbageMessage, true);
}

void UIManager::CallToShowFakePlateMission() {
    setPanelActive(fakePlateMessage, true);
}

void UIManager::CallToShowThiefChaseMission() {
    setPanelActive(thiefChaseMessage, true);
}

// A coroutine: calling it only makes the routine, which has to be given to startRoutine to run.
// The work is split by the wait, with the play screen cleared before it and the result shown after
// it.
engine::Routine UIManager::OnMissionWin() {
    if (isMissionWin) {
        co_return;
    }
    // The host may be another component of the scene; stop if this manager went first.
    const engine::Ref<UIManager> self(this);
    setPanelActive(wrongParkingTimerMessage, false);
    if (GameManager* manager = GameManager::instance.get(); manager && manager->missionTimerScript) {
        // Stops the countdown before the wait below; otherwise it could run out in the meantime
        // and start the fail routine on a mission already won.
        manager->missionTimerScript->MissionComplete();
    }
    // With this panel hidden PauseOnFocusLoss sees no mission in play, so losing the focus during
    // the wait does not open the pause panel.
    setPanelActive(gameplayPanel, false);
    co_await engine::waitSeconds(kOutcomeWaitSeconds);
    // The members may only be touched again after this test, since the manager can have been
    // destroyed during the wait.
    if (!self) {
        co_return;
    }
    setPanelActive(winPanel, true);
    // From here on a further call returns at the top, and PauseOnFocusLoss reads the flag as a
    // mission that has ended.
    isMissionWin = true;
}

// Same course as OnMissionWin, but it leaves the mission timer alone: on a time-out the countdown
// has already ended by itself.
engine::Routine UIManager::OnMissionFail() {
    if (isMissionFail) {
        co_return;
    }
    // MissionTimer runs this routine on itself, so the routine can outlive the manager; the handle
    // shows after the wait whether it has.
    const engine::Ref<UIManager> self(this);
    setPanelActive(wrongParkingTimerMessage, false);
    setPanelActive(trafficSignalTimerMessage, false);
    setPanelActive(gameplayPanel, false);
    co_await engine::waitSeconds(kOutcomeWaitSeconds);
    if (!self) {
        co_return;
    }
    setPanelActive(failPanel, true);
    isMissionFail = true;
}

void UIManager::PauseButton() {
    // A scale of 0 stops game time, and with it the countdown's waits, until ResumeButton or
    // leaveTheCity sets it back to 1.
    engine().setTimeScale(0.0f);
    setPanelActive(pausePanel, true);
    playSound(&AudioManager::buttonSound);
}

void UIManager::ResumeButton() {
    // Sets normal speed, not a remembered earlier scale.
    engine().setTimeScale(1.0f);
    setPanelActive(pausePanel, false);
    playSound(&AudioManager::buttonSound);
}

void UIManager::HomeButton() {
    leaveTheCity("LoadtheMainMenuScene");
}

void UIManager::RestartButton() {
    leaveTheCity("LoadtheGameplayScene");
}

// The shared way out for HomeButton and RestartButton. loadOperation is the name of the method
// that loads the next scene, and it has to match a name registered in describe.
void UIManager::leaveTheCity(const char* loadOperation) {
    // Comes first because the buttons can be pressed while paused: at a scale of 0 the delayed
    // load below would never fall due.
    engine().setTimeScale(1.0f);
    // PauseOnFocusLoss checks this panel too and does not pause while it is up, which would hold
    // the load off for good.
    setPanelActive(loadingPanel, true);
    // The delay leaves the loading panel on screen for a while before the scene changes.
    invoke(loadOperation, kSceneLoadDelaySeconds);
    playSound(&AudioManager::buttonSound);
    if (AdManager* ads = AdManager::Instance.get()) {
        ads->ToggleBannerVisibility();
        ads->ShowInterstitial();
    }
}

void UIManager::LoadtheGameplayScene() {
    engine().loadScene("Gameplay");
}

void UIManager::LoadtheMainMenuScene() {
    engine().loadScene("MainMenu");
}

// Swaps the current drone's two cameras by switching their objects on and off. Without a manager,
// a drone or either camera nothing is swapped, but the button still sounds.
void UIManager::SwitchCameraButton() {
    GameManager* manager = GameManager::instance.get();
    DroneProperties* drone = manager ? manager->currentDrone() : nullptr;
    if (drone && drone->firstPersonCamera && drone->thirdPersonCamera) {
        // Read before either camera changes, since both new states come from it. If first person
        // was on, it goes off and third person gets true; if it was off, the reverse. Exactly one
        // is on afterwards, whatever the third-person camera's state was before.
        const bool firstPersonWasActive = drone->firstPersonCamera->gameObject().activeSelf();
        drone->firstPersonCamera->gameObject().setActive(!firstPersonWasActive);
        drone->thirdPersonCamera->gameObject().setActive(firstPersonWasActive);
    }
    playSound(&AudioManager::buttonSound);
}

void UIManager::PlayTheBlinkAnim() {
    // Returns before the overlay is touched: without an animation no end event would come to let
    // touches through again.
    if (!blinkAnim) {
        return;
    }
    if (auto* overlay = blinkAnim->gameObject().getComponent<engine::Image>()) {
        // The overlay catches touches for the length of the blink. This is set before play(), so
        // that OffBlink::OffTheBlinkAnim, called at the blink's end, has the last word.
        overlay->raycastTarget = true;
    }
    blinkAnim->play();
}

// Without a minimap renderer the item is dropped, not kept for later, so a caller that needs the
// marker has to come once the renderer is set.
void UIManager::AddSlotInMinimapRenderer(engine::MinimapItem& miniMapItem) {
    if (minimapRendererScript) {
        minimapRendererScript->addHighlightedItem(&miniMapItem);
    }
}

// Registers the panels, flags and button methods under text names. The names are used as strings
// elsewhere, for instance by leaveTheCity, so renaming a method means changing its string in both
// places.
void UIManager::describe(engine::ClassBuilder& c) {
    // A static member has no member pointer of the kind the other fields pass, so a small function
    // reads it and ignores the object.
    c.field("instance", [](const UIManager&) { return UIManager::instance; });
    c.field("gameplayPanel", &UIManager::gameplayPanel);
    c.field("welcomePanel", &UIManager::welcomePanel);
    c.field("winPanel", &UIManager::winPanel);
    c.field("failPanel", &UIManager::failPanel);
    c.field("wrongParkingTicketIssuePanel", &UIManager::wrongParkingTicketIssuePanel);
    c.field("trafficSignalTicketIssuePanel", &UIManager::trafficSignalTicketIssuePanel);
    c.field("garbageTicketIssuePanel", &UIManager::garbageTicketIssuePanel);
    c.field("fakePlateTicketIssuePanel", &UIManager::fakePlateTicketIssuePanel);
    c.field("thiefChaseTicketIssuePanel", &UIManager::thiefChaseTicketIssuePanel);
    c.field("pausePanel", &UIManager::pausePanel);
    c.field("loadingPanel", &UIManager::loadingPanel);
    c.field("blinkAnim", &UIManager::blinkAnim);
    c.field("wrongParkingTakeActionButton", &UIManager::wrongParkingTakeActionButton);
    c.field("timerBG", &UIManager::timerBG);
    c.field("startScannerButton", &UIManager::startScannerButton);
    c.field("wrongParkingScanningText", &UIManager::wrongParkingScanningText);
    c.field("wrongParkingScanningCompleteText", &UIManager::wrongParkingScanningCompleteText);
    c.field("onScreenIndicator", &UIManager::onScreenIndicator);
    c.field("carTicketImage", &UIManager::carTicketImage);
    c.field("wrongParkingScanningBar", &UIManager::wrongParkingScanningBar);
    c.field("carRenders", &UIManager::carRenders);
    c.field("minimapRendererScript", &UIManager::minimapRendererScript);
    c.field("trafficSignalTurnRedButton", &UIManager::trafficSignalTurnRedButton);
    c.field("trafficSignalTurnGreenButton", &UIManager::trafficSignalTurnGreenButton);
    c.field("wrongParkingMessage", &UIManager::wrongParkingMessage);
    c.field("trafficSignalMessage", &UIManager::trafficSignalMessage);
    c.field("garbageMessage", &UIManager::garbageMessage);
    c.field("fakePlateMessage", &UIManager::fakePlateMessage);
    c.field("thiefChaseMessage", &UIManager::thiefChaseMessage);
    c.field("wrongParkingTimerMessage", &UIManager::wrongParkingTimerMessage);
    c.field("trafficSignalTimerMessage", &UIManager::trafficSignalTimerMessage);
    c.field("garbageTimerMessage", &UIManager::garbageTimerMessage);
    c.field("fakePlateTimerMessage", &UIManager::fakePlateTimerMessage);
    c.field("thiefChaseTimerMessage", &UIManager::thiefChaseTimerMessage);
    c.field("isMissionWin", &UIManager::isMissionWin);
    c.field("isMissionFail", &UIManager::isMissionFail);
    c.operation("CallToShowWrongParkingMission", &UIManager::CallToShowWrongParkingMission);
    c.operation("CallToShowTrafficSignalMission", &UIManager::CallToShowTrafficSignalMission);
    c.operation("CallToShowGarbageMission", &UIManager::CallToShowGarbageMission);
    c.operation("CallToShowFakePlateMission", &UIManager::CallToShowFakePlateMission);
    c.operation("CallToShowThiefChaseMission", &UIManager::CallToShowThiefChaseMission);

    c.operation("WrongParkingTakeActionButton", &UIManager::WrongParkingTakeActionButton);
    c.operation("TrafficSignalTakeActionButton", &UIManager::TrafficSignalTakeActionButton);
    c.operation("GarbageTakeActionButton", &UIManager::GarbageTakeActionButton);
    c.operation("FakePlateTakeActionButton", &UIManager::FakePlateTakeActionButton);
    c.operation("ThiefChaseTakeActionButton", &UIManager::ThiefChaseTakeActionButton);
    c.operation("WrongParkingIgnoreButton", &UIManager::WrongParkingIgnoreButton);
    c.operation("FakePlateIgnoreButton", &UIManager::FakePlateIgnoreButton);
    c.operation("ThiefChaseIgnoreButton", &UIManager::ThiefChaseIgnoreButton);
    c.operation("NowShowTheWrongParkingMissionData", &UIManager::NowShowTheWrongParkingMissionData);
    c.operation("NowShowTheTrafficSignalMissionData", &UIManager::NowShowTheTrafficSignalMissionData);
    c.operation("NowShowTheGarbageMissionData", &UIManager::NowShowTheGarbageMissionData);
    c.operation("NowShowTheFakePlateMissionData", &UIManager::NowShowTheFakePlateMissionData);
    c.operation("NowShowTheThiefChaseMissionData", &UIManager::NowShowTheThiefChaseMissionData);

    c.operation("WrongParkingFailToScanAndIssueTicketOnTime",
                &UIManager::WrongParkingFailToScanAndIssueTicketOnTime);
    c.operation("TrafficSignalFailToScanAndIssueTicketOnTime",
                &UIManager::TrafficSignalFailToScanAndIssueTicketOnTime);
    c.operation("GarbageFailToScanAndIssueTicketOnTime", &UIManager::GarbageFailToScanAndIssueTicketOnTime);
    c.operation("FakePlateFailToScanAndIssueTicketOnTime",
                &UIManager::FakePlateFailToScanAndIssueTicketOnTime);
    c.operation("ThiefChaseFailToScanAndIssueTicketOnTime",
                &UIManager::ThiefChaseFailToScanAndIssueTicketOnTime);

    c.operation("WrongParkingCarFounded", &UIManager::WrongParkingCarFounded);
    c.operation("TrafficSignalFounded", &UIManager::TrafficSignalFounded);
    c.operation("GarbageFounded", &UIManager::GarbageFounded);
    c.operation("FakePlateCarFounded", &UIManager::FakePlateCarFounded);
    c.operation("ThiefChaseCarFounded", &UIManager::ThiefChaseCarFounded);
    // The ticket routines and the two outcome routines below are coroutines, so registering the
    // bare method would only create a routine and not run it. The small function starts it with
    // this manager as its host.
    c.operation<UIManager>("MainIssueTicketWork",
                           [](UIManager& m) { m.startRoutine(m.MainIssueTicketWork()); });
    c.operation<UIManager>("MainTrafficSignalIssueTicketWork",
                           [](UIManager& m) { m.startRoutine(m.MainTrafficSignalIssueTicketWork()); });
    c.operation<UIManager>("MainGarbageIssueTicketWork",
                           [](UIManager& m) { m.startRoutine(m.MainGarbageIssueTicketWork()); });
    c.operation<UIManager>("MainFakePlateIssueTicketWork",
                           [](UIManager& m) { m.startRoutine(m.MainFakePlateIssueTicketWork()); });
    c.operation<UIManager>("MainThiefChaseIssueTicketWork",
                           [](UIManager& m) { m.startRoutine(m.MainThiefChaseIssueTicketWork()); });

    c.operation("WrongParkingIssueTicketButton", &UIManager::WrongParkingIssueTicketButton);
    c.operation("WrongParkingGiveWarningButton", &UIManager::WrongParkingGiveWarningButton);
    c.operation("TrafficSignalTurnRedButton", &UIManager::TrafficSignalTurnRedButton);
    c.operation("TrafficSignalTurnGreenButton", &UIManager::TrafficSignalTurnGreenButton);
    c.operation("TrafficSignalSkipButton", &UIManager::TrafficSignalSkipButton);
    c.operation("GarbageIssueTicketButton", &UIManager::GarbageIssueTicketButton);
    c.operation("GarbageGiveWarningButton", &UIManager::GarbageGiveWarningButton);
    c.operation("FakePlateIssueTicketButton", &UIManager::FakePlateIssueTicketButton);
    c.operation("FakePlateGiveWarningButton", &UIManager::FakePlateGiveWarningButton);
    c.operation("ThiefChaseIssueTicketButton", &UIManager::ThiefChaseIssueTicketButton);
    c.operation("ThiefChaseGiveWarningButton", &UIManager::ThiefChaseGiveWarningButton);

    // Started this way the routine lives on the manager itself, unlike the time-out case, where
    // MissionTimer is the host.
    c.operation<UIManager>("OnMissionWin", [](UIManager& m) { m.startRoutine(m.OnMissionWin()); });
    c.operation<UIManager>("OnMissionFail", [](UIManager& m) { m.startRoutine(m.OnMissionFail()); });
    c.operation("PauseButton", &UIManager::PauseButton);
    c.operation("ResumeButton", &UIManager::ResumeButton);
    c.operation("HomeButton", &UIManager::HomeButton);
    c.operation("RestartButton", &UIManager::RestartButton);
    // The two load methods are no buttons; they are registered because HomeButton and
    // RestartButton reach them by name through invoke.
    c.operation("LoadtheGameplayScene", &UIManager::LoadtheGameplayScene);
    c.operation("LoadtheMainMenuScene", &UIManager::LoadtheMainMenuScene);
    c.operation("SwitchCameraButton", &UIManager::SwitchCameraButton);
    c.operation("PlayTheBlinkAnim", &UIManager::PlayTheBlinkAnim);
}
