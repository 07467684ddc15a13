#pragma once
// The city scene's screen and mission-flow controller: the briefing of each mission kind, take action
// or ignore, the countdown and the marked offender, the scan report, the ticket screen with its reward
// and the decision; then the win and fail routines, pause, home, restart, the camera switch, the blink
// that opens every mission and the minimap hook. Panels start inactive, except gameplayPanel.
#include "engine/anim/animation.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

#include <string>
#include <vector>

class DynamicUI;
class MissionStarter;

namespace engine {
class Minimap;
class MinimapItem;
} // namespace engine

class UIManager : public engine::Component {
public:
    static constexpr float kTicketWaitSeconds = 1.0f;     // scan report to ticket screen
    static constexpr float kLongTicketWaitSeconds = 2.0f; // the same for garbage and the thief chase
    static constexpr float kOutcomeWaitSeconds = 1.0f;    // win or fail to its panel
    static constexpr float kSceneLoadDelaySeconds = 2.0f; // home or restart to the scene load
    static constexpr int kScanReward = 50;                // coins per completed scan

    static engine::Ref<UIManager> instance;

    engine::Ref<engine::GameObject> gameplayPanel; // the in-flight HUD; the only panel authored active
    engine::Ref<engine::GameObject> welcomePanel;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> failPanel;
    engine::Ref<engine::GameObject> wrongParkingTicketIssuePanel;
    engine::Ref<engine::GameObject> trafficSignalTicketIssuePanel;
    engine::Ref<engine::GameObject> garbageTicketIssuePanel;
    engine::Ref<engine::GameObject> fakePlateTicketIssuePanel;
    engine::Ref<engine::GameObject> thiefChaseTicketIssuePanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Animation> blinkAnim; // the screen blink overlay, with an Image and OffBlink
    engine::Ref<engine::Button> wrongParkingTakeActionButton;
    engine::Ref<engine::GameObject> timerBG;
    engine::Ref<engine::GameObject> startScannerButton;
    engine::Ref<engine::GameObject> wrongParkingScanningText;
    engine::Ref<engine::GameObject> wrongParkingScanningCompleteText;
    engine::Ref<DynamicUI> onScreenIndicator;
    engine::Ref<engine::Image> carTicketImage;
    engine::Ref<engine::Image> wrongParkingScanningBar; // the scan bar; 0.3 reads as a completed scan
    std::vector<std::string> carRenders;                // sprite per wrongly parked candidate car
    engine::Ref<engine::Minimap> minimapRendererScript;
    engine::Ref<engine::GameObject> trafficSignalTurnRedButton;
    engine::Ref<engine::GameObject> trafficSignalTurnGreenButton;
    engine::Ref<engine::GameObject> wrongParkingMessage; // briefing panels
    engine::Ref<engine::GameObject> trafficSignalMessage;
    engine::Ref<engine::GameObject> garbageMessage;
    engine::Ref<engine::GameObject> fakePlateMessage;
    engine::Ref<engine::GameObject> thiefChaseMessage;
    engine::Ref<engine::GameObject> wrongParkingTimerMessage; // objective lines shown with the clock
    engine::Ref<engine::GameObject> trafficSignalTimerMessage;
    engine::Ref<engine::GameObject> garbageTimerMessage;
    engine::Ref<engine::GameObject> fakePlateTimerMessage;
    engine::Ref<engine::GameObject> thiefChaseTimerMessage;
    bool isMissionWin = false;  // set once the win panel shows
    bool isMissionFail = false; // set once the fail panel shows

    void onCreate() override;
    void onStart() override;

    // --- Briefings ----------------------------------------------------------------------------
    void CallToShowWrongParkingMission();
    void CallToShowTrafficSignalMission();
    void CallToShowGarbageMission();
    void CallToShowFakePlateMission();
    void CallToShowThiefChaseMission();

    // --- Take action, ignore, mission data ----------------------------------------------------
    void WrongParkingTakeActionButton();
    void TrafficSignalTakeActionButton();
    void GarbageTakeActionButton();
    void FakePlateTakeActionButton();
    void ThiefChaseTakeActionButton();
    void WrongParkingIgnoreButton();
    void FakePlateIgnoreButton();
    void ThiefChaseIgnoreButton();
    void NowShowTheWrongParkingMissionData();
    void NowShowTheTrafficSignalMissionData();
    void NowShowTheGarbageMissionData();
    void NowShowTheFakePlateMissionData();
    void NowShowTheThiefChaseMissionData();

    // --- Give up ------------------------------------------------------------------------------
    void WrongParkingFailToScanAndIssueTicketOnTime();
    void TrafficSignalFailToScanAndIssueTicketOnTime();
    void GarbageFailToScanAndIssueTicketOnTime();
    void FakePlateFailToScanAndIssueTicketOnTime();
    void ThiefChaseFailToScanAndIssueTicketOnTime();

    // --- Scan reports and ticket routines -----------------------------------------------------
    void WrongParkingCarFounded();
    void TrafficSignalFounded();
    void GarbageFounded();
    void FakePlateCarFounded();
    void ThiefChaseCarFounded();
    engine::Routine MainIssueTicketWork();
    engine::Routine MainTrafficSignalIssueTicketWork();
    engine::Routine MainGarbageIssueTicketWork();
    engine::Routine MainFakePlateIssueTicketWork();
    engine::Routine MainThiefChaseIssueTicketWork();

    // --- Decisions ----------------------------------------------------------------------------
    void WrongParkingIssueTicketButton();
    void WrongParkingGiveWarningButton();
    void TrafficSignalTurnRedButton();
    void TrafficSignalTurnGreenButton();
    void TrafficSignalSkipButton();
    void GarbageIssueTicketButton();
    void GarbageGiveWarningButton();
    void FakePlateIssueTicketButton();
    void FakePlateGiveWarningButton();
    void ThiefChaseIssueTicketButton();
    void ThiefChaseGiveWarningButton();

    // --- Outcome ------------------------------------------------------------------------------
    // Routines that act on this manager whatever component hosts them.
    engine::Routine OnMissionWin();
    engine::Routine OnMissionFail();

    // --- Pause and navigation -----------------------------------------------------------------
    void PauseButton();
    void ResumeButton();
    void HomeButton();
    void RestartButton();
    void LoadtheGameplayScene();
    void LoadtheMainMenuScene();
    void SwitchCameraButton();
    void PlayTheBlinkAnim();
    void AddSlotInMinimapRenderer(engine::MinimapItem& miniMapItem);

    static void describe(engine::ClassBuilder& c);

private:
    using Panel = engine::Ref<engine::GameObject> UIManager::*;

    void takeAction(Panel message);
    void ignore(Panel message);
    void giveUp(Panel timerMessage);
    void decide(Panel ticketPanel, bool win);
    void startTimerOf(const MissionStarter* starter, Panel timerMessage);
    void markTarget(engine::GameObject& target);
    void showTicketPanel(Panel ticketPanel, Panel timerMessage);
    void showLamp(int lamp);
    void leaveTheCity(const char* loadOperation);
};

// Shows or hides a panel; an unset panel is skipped.
void setPanelActive(const engine::Ref<engine::GameObject>& panel, bool active);
