// The mission flow of UIManager from take action to the decision on the ticket screen.
#include "detection/dynamic_ui.hpp"
#include "detection/garbage_properties.hpp"
#include "detection/thief_chase_properties.hpp"
#include "detection/traffic_signal_properties.hpp"
#include "engine/core/engine.hpp"
#include "game/audio_manager.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/mission_timer.hpp"
#include "game/scene_lists.hpp"
#include "game/thief_car.hpp"
#include "game/thief_chase.hpp"
#include "game/ui_manager.hpp"

namespace {

// Raw pointer to the shared manager. It can be null, so the functions here test the result and
// skip whatever depends on it.
GameManager* gameManager() {
    return GameManager::instance.get();
}

// Looks the crossing up afresh on each call, from the index that
// NowShowTheTrafficSignalMissionData() stored in Data. This is how the ticket routine and the lamp
// buttons reach the crossing that was marked earlier. Callers must handle null.
TrafficSignalProperties* chosenCrossing() {
    GameManager* manager = gameManager();
    return manager ? entryAt(manager->trafficSignals, Data::randomlySelectTrafficSignal) : nullptr;
}

// Works as chosenCrossing() does, with the index stored by NowShowTheGarbageMissionData().
GarbageProperties* chosenGarbage() {
    GameManager* manager = gameManager();
    return manager ? entryAt(manager->garbages, Data::randomlySelectGarbage) : nullptr;
}

// Runs at the end of each ticket routine, before the player has decided anything. The 50 coins
// therefore pay for the scan itself and do not depend on whether a ticket or a warning follows.
void addScanReward() {
    addCoins(UIManager::kScanReward);
}

} // namespace

// --- Take action, ignore, mission data ---------------------------------------------------------

void UIManager::takeAction(Panel message) {
    // Shared opening of take action for every mission except the thief chase. The message argument
    // is a pointer to member, so this->*message picks the briefing panel of the calling mission.
    // The clock and the target are left to the NowShow... method that the caller runs next.
    setPanelActive(gameplayPanel, true);
    stopSound(&AudioManager::violationSound);
    setPanelActive(this->*message, false);
    setPanelActive(startScannerButton, true);
    if (GameManager* manager = gameManager()) {
        setPanelActive(manager->scanningData, true);
    }
}

// Closes a briefing without consequences: no clock starts, no target is drawn and no outcome
// routine runs. The scanner button and scanning data are not touched either.
void UIManager::ignore(Panel message) {
    setPanelActive(gameplayPanel, true);
    stopSound(&AudioManager::violationSound);
    setPanelActive(this->*message, false);
    playSound(&AudioManager::buttonSound);
}

// Starts the clock with the duration held by the mission's starter. Callers pass null for the
// starter when there is no manager, and the timer is then left alone, while the clock background
// and the objective line are shown in either case.
void UIManager::startTimerOf(const MissionStarter* starter, Panel timerMessage) {
    GameManager* manager = gameManager();
    if (manager && manager->missionTimerScript && starter) {
        manager->missionTimerScript->StartTheMissionTimer(starter->missionHours, starter->missionMinutes,
                                                          starter->missionSeconds);
    }
    setPanelActive(timerBG, true);
    setPanelActive(this->*timerMessage, true);
}

// Switches the indicator on and points it at the target. The parameter is a reference, so callers
// check their pointer for null before they come here.
void UIManager::markTarget(engine::GameObject& target) {
    if (onScreenIndicator) {
        onScreenIndicator->gameObject().setActive(true);
        onScreenIndicator->targetTransform = target;
    }
}

// The four handlers built on takeAction() share one order: close the briefing and silence the
// violation sound, then start the clock and the target, then play the click.
void UIManager::WrongParkingTakeActionButton() {
    takeAction(&UIManager::wrongParkingMessage);
    NowShowTheWrongParkingMissionData();
    playSound(&AudioManager::buttonSound);
}

void UIManager::TrafficSignalTakeActionButton() {
    takeAction(&UIManager::trafficSignalMessage);
    NowShowTheTrafficSignalMissionData();
    playSound(&AudioManager::buttonSound);
}

void UIManager::GarbageTakeActionButton() {
    takeAction(&UIManager::garbageMessage);
    NowShowTheGarbageMissionData();
    playSound(&AudioManager::buttonSound);
}

void UIManager::FakePlateTakeActionButton() {
    takeAction(&UIManager::fakePlateMessage);
    NowShowTheFakePlateMissionData();
    playSound(&AudioManager::buttonSound);
}

// Repeats the steps of takeAction() because this mission also has to activate the thief's car and
// mark it. The car comes straight from the manager instead of being drawn from a list, so no index
// is stored in Data.
void UIManager::ThiefChaseTakeActionButton() {
    setPanelActive(gameplayPanel, true);
    stopSound(&AudioManager::violationSound);
    setPanelActive(thiefChaseMessage, false);
    setPanelActive(startScannerButton, true);
    if (GameManager* manager = gameManager()) {
        engine::GameObject* car = thiefCarObject(manager->thiefAICar);
        // A missing car skips only its activation and marking; the scanning data, the clock and
        // the click still follow.
        if (car) {
            car->setActive(true);
        }
        setPanelActive(manager->scanningData, true);
        if (car) {
            markTarget(*car);
        }
    }
    NowShowTheThiefChaseMissionData();
    playSound(&AudioManager::buttonSound);
}

void UIManager::WrongParkingIgnoreButton() {
    ignore(&UIManager::wrongParkingMessage);
}

void UIManager::FakePlateIgnoreButton() {
    ignore(&UIManager::fakePlateMessage);
}

void UIManager::ThiefChaseIgnoreButton() {
    ignore(&UIManager::thiefChaseMessage);
}

void UIManager::NowShowTheWrongParkingMissionData() {
    GameManager* manager = gameManager();
    // The clock and objective line come first, so they do not depend on the draw below finding a
    // car.
    startTimerOf(manager ? manager->wrongParkingScript.get() : nullptr, &UIManager::wrongParkingTimerMessage);
    if (!manager) {
        return;
    }
    // The number of the previous draw is handed over as the one to avoid, so that missions in a
    // row can differ. A negative result means nothing was drawn, and the stored numbers and the
    // indicator then stay as they were.
    const int chosen =
        drawIndexOtherThan(engine().random(), static_cast<int>(manager->wrongParkedVehicle.size()),
                           Data::LastGeneratedWrongCarNo(), "wrongly parked car");
    if (chosen < 0) {
        return;
    }
    // The index is kept twice for different readers. MainIssueTicketWork() uses
    // randomlySelectWrongCar to find the picture for the ticket, and the next draw uses the last
    // generated number as the one to avoid. If the last number was 2 and the draw gives 0, both
    // now hold 0.
    Data::randomlySelectWrongCar = chosen;
    Data::LastGeneratedWrongCarNo(chosen);
    // The entry itself may be null even for a drawn index; the car is then neither shown nor
    // marked, but the index stays stored.
    if (engine::GameObject* car = entryAt(manager->wrongParkedVehicle, chosen)) {
        car->setActive(true);
        markTarget(*car);
    }
}

void UIManager::NowShowTheTrafficSignalMissionData() {
    GameManager* manager = gameManager();
    startTimerOf(manager ? manager->schoolSignalScript.get() : nullptr,
                 &UIManager::trafficSignalTimerMessage);
    if (!manager) {
        return;
    }
    const int chosen = drawIndexOtherThan(engine().random(), static_cast<int>(manager->trafficSignals.size()),
                                          Data::LastGeneratedTrafficSignalNo(), "school crossing");
    if (chosen < 0) {
        return;
    }
    // Must be set before the ticket screen opens, because chosenCrossing() reads it for the
    // highlight, the camera, the lamps and the pedestrians.
    Data::randomlySelectTrafficSignal = chosen;
    Data::LastGeneratedTrafficSignalNo(chosen);
    if (TrafficSignalProperties* crossing = entryAt(manager->trafficSignals, chosen)) {
        crossing->gameObject().setActive(true);
        markTarget(crossing->gameObject());
    }
}

void UIManager::NowShowTheGarbageMissionData() {
    GameManager* manager = gameManager();
    startTimerOf(manager ? manager->garbageScript.get() : nullptr, &UIManager::garbageTimerMessage);
    if (!manager) {
        return;
    }
    const int chosen = drawIndexOtherThan(engine().random(), static_cast<int>(manager->garbages.size()),
                                          Data::LastGeneratedGarbagelNo(), "litter site");
    if (chosen < 0) {
        return;
    }
    // chosenGarbage() reads this after the scan to switch off the highlight of the same site.
    Data::randomlySelectGarbage = chosen;
    Data::LastGeneratedGarbagelNo(chosen);
    if (GarbageProperties* garbage = entryAt(manager->garbages, chosen)) {
        garbage->gameObject().setActive(true);
        markTarget(garbage->gameObject());
    }
}

// Unlike the three missions above, this one draws no index. The indicator is only switched on, and
// its target is not assigned here.
void UIManager::NowShowTheFakePlateMissionData() {
    GameManager* manager = gameManager();
    startTimerOf(manager ? manager->fakePlateScript.get() : nullptr, &UIManager::fakePlateTimerMessage);
    setPanelActive(fakePlateMessage, false);
    if (onScreenIndicator) {
        onScreenIndicator->gameObject().setActive(true);
    }
}

void UIManager::NowShowTheThiefChaseMissionData() {
    GameManager* manager = gameManager();
    startTimerOf(manager ? manager->thiefChaseScript.get() : nullptr, &UIManager::thiefChaseTimerMessage);
    // Take action has already hidden the briefing; hiding it again changes nothing there and
    // covers a direct call to this method.
    setPanelActive(thiefChaseMessage, false);
}

// --- Give up -------------------------------------------------------------------------------------

void UIManager::giveUp(Panel timerMessage) {
    // Only the objective line is removed here; what else a failure involves is left to
    // OnMissionFail(). The routine is started, not waited for, so the click sounds without the
    // outcome delay.
    setPanelActive(this->*timerMessage, false);
    startRoutine(OnMissionFail());
    playSound(&AudioManager::buttonSound);
}

void UIManager::WrongParkingFailToScanAndIssueTicketOnTime() {
    giveUp(&UIManager::wrongParkingTimerMessage);
}

void UIManager::TrafficSignalFailToScanAndIssueTicketOnTime() {
    giveUp(&UIManager::trafficSignalTimerMessage);
}

void UIManager::GarbageFailToScanAndIssueTicketOnTime() {
    giveUp(&UIManager::garbageTimerMessage);
}

void UIManager::FakePlateFailToScanAndIssueTicketOnTime() {
    giveUp(&UIManager::fakePlateTimerMessage);
}

void UIManager::ThiefChaseFailToScanAndIssueTicketOnTime() {
    giveUp(&UIManager::thiefChaseTimerMessage);
}

// --- Scan reports and ticket routines ------------------------------------------------------------

void UIManager::WrongParkingCarFounded() {
    // Call once per finished scan: each call starts its own routine, and each routine pays the
    // scan reward. The same holds for the four reports below.
    startRoutine(MainIssueTicketWork());
}

void UIManager::TrafficSignalFounded() {
    startRoutine(MainTrafficSignalIssueTicketWork());
}

void UIManager::GarbageFounded() {
    startRoutine(MainGarbageIssueTicketWork());
}

void UIManager::FakePlateCarFounded() {
    startRoutine(MainFakePlateIssueTicketWork());
}

void UIManager::ThiefChaseCarFounded() {
    startRoutine(MainThiefChaseIssueTicketWork());
}

// Swaps the HUD for the ticket screen. The ticket routines call it only after their wait, so the
// HUD and the objective line stay up until then.
void UIManager::showTicketPanel(Panel ticketPanel, Panel timerMessage) {
    setPanelActive(this->*ticketPanel, true);
    setPanelActive(this->*timerMessage, false);
    setPanelActive(gameplayPanel, false);
}

engine::Routine UIManager::MainIssueTicketWork() {
    co_await engine::waitSeconds(kTicketWaitSeconds);
    const int car = Data::randomlySelectWrongCar;
    // Guards the lookup, since the index counts cars and the sprites are a separate list. With
    // three sprites, index 2 selects the last one, while 3 leaves the image as it was. The sprite
    // is set before the panel opens so that it does not appear with an earlier car's picture.
    if (carTicketImage && car >= 0 && static_cast<std::size_t>(car) < carRenders.size()) {
        carTicketImage->sprite = carRenders[static_cast<std::size_t>(car)];
    }
    showTicketPanel(&UIManager::wrongParkingTicketIssuePanel, &UIManager::wrongParkingTimerMessage);
    addScanReward();
}

engine::Routine UIManager::MainTrafficSignalIssueTicketWork() {
    co_await engine::waitSeconds(kTicketWaitSeconds);
    showTicketPanel(&UIManager::trafficSignalTicketIssuePanel, &UIManager::trafficSignalTimerMessage);
    if (TrafficSignalProperties* crossing = chosenCrossing()) {
        // The highlight script is optional; the crossing camera is switched on with or without it.
        if (crossing->highlightEffectScript) {
            crossing->highlightEffectScript->highlighted = false;
        }
        setPanelActive(crossing->crossingCamera, true);
    }
    addScanReward();
}

engine::Routine UIManager::MainGarbageIssueTicketWork() {
    co_await engine::waitSeconds(kLongTicketWaitSeconds);
    showTicketPanel(&UIManager::garbageTicketIssuePanel, &UIManager::garbageTimerMessage);
    if (GarbageProperties* garbage = chosenGarbage(); garbage && garbage->highlightEffectScript) {
        garbage->highlightEffectScript->highlighted = false;
    }
    addScanReward();
}

engine::Routine UIManager::MainFakePlateIssueTicketWork() {
    co_await engine::waitSeconds(kTicketWaitSeconds);
    showTicketPanel(&UIManager::fakePlateTicketIssuePanel, &UIManager::fakePlateTimerMessage);
    addScanReward();
}

engine::Routine UIManager::MainThiefChaseIssueTicketWork() {
    // This part comes before the wait, unlike in the other ticket routines: the thief's camera is
    // on and the car is told to stop during the two seconds that precede the ticket screen.
    if (GameManager* manager = gameManager()) {
        if (manager->thiefChasePropertiesScript) {
            setPanelActive(manager->thiefChasePropertiesScript->thiefCamera, true);
        }
        stopThiefCar(manager->thiefAICar);
    }
    co_await engine::waitSeconds(kLongTicketWaitSeconds);
    showTicketPanel(&UIManager::thiefChaseTicketIssuePanel, &UIManager::thiefChaseTimerMessage);
    addScanReward();
}

// --- Decisions -----------------------------------------------------------------------------------

void UIManager::decide(Panel ticketPanel, bool win) {
    setPanelActive(this->*ticketPanel, false);
    // Only the chosen routine is created. Issuing a ticket passes true and leads to the win; a
    // warning or a skip passes false and fails the mission.
    startRoutine(win ? OnMissionWin() : OnMissionFail());
    playSound(&AudioManager::buttonSound);
}

void UIManager::showLamp(int lamp) {
    TrafficSignalProperties* crossing = chosenCrossing();
    if (!crossing) {
        return;
    }
    // Lights one lamp and turns the others off, so two are not lit together. With three lamps and
    // lamp 1, entries 0 and 2 go off and 1 goes on; an index outside the list turns them all off.
    // The order of the list must match the lamp constants.
    for (std::size_t i = 0; i < crossing->trafficSignals.size(); ++i) {
        setPanelActive(crossing->trafficSignals[i], static_cast<int>(i) == lamp);
    }
}

void UIManager::WrongParkingIssueTicketButton() {
    decide(&UIManager::wrongParkingTicketIssuePanel, true);
}

void UIManager::WrongParkingGiveWarningButton() {
    decide(&UIManager::wrongParkingTicketIssuePanel, false);
}

// Does not go through decide(): the screen closes and the lamp changes, but no outcome routine is
// started here.
void UIManager::TrafficSignalTurnRedButton() {
    setPanelActive(trafficSignalTicketIssuePanel, false);
    showLamp(TrafficSignalProperties::kRedLamp);
    playSound(&AudioManager::buttonSound);
}

void UIManager::TrafficSignalTurnGreenButton() {
    setPanelActive(trafficSignalTicketIssuePanel, false);
    showLamp(TrafficSignalProperties::kGreenLamp);
    // Green also sends the pedestrians across, after the lamp has changed. As with red, no outcome
    // routine is started in this handler.
    if (TrafficSignalProperties* crossing = chosenCrossing()) {
        crossing->NowStartCivillianToCrossRoad();
    }
    playSound(&AudioManager::buttonSound);
}

void UIManager::TrafficSignalSkipButton() {
    decide(&UIManager::trafficSignalTicketIssuePanel, false);
}

void UIManager::GarbageIssueTicketButton() {
    decide(&UIManager::garbageTicketIssuePanel, true);
}

void UIManager::GarbageGiveWarningButton() {
    decide(&UIManager::garbageTicketIssuePanel, false);
}

void UIManager::FakePlateIssueTicketButton() {
    decide(&UIManager::fakePlateTicketIssuePanel, true);
}

void UIManager::FakePlateGiveWarningButton() {
    decide(&UIManager::fakePlateTicketIssuePanel, false);
}

void UIManager::ThiefChaseIssueTicketButton() {
    decide(&UIManager::thiefChaseTicketIssuePanel, true);
}

void UIManager::ThiefChaseGiveWarningButton() {
    decide(&UIManager::thiefChaseTicketIssuePanel, false);
}
