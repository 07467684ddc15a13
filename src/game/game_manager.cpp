/*
 * Sets up the city when it starts and runs the scanner while its button is held. onStart settles
 * the drone number, then either opens the first-visit welcome or draws a mission, which is stored,
 * activated and briefed in that order. The button handlers only set a flag and switch objects and
 * sound; the physics step reads the flag and moves the scanner. The mission index travels through
 * Data, and the drone number is cached here, so all drone lookups agree.
 */
#include "game/game_manager.hpp"

#include "detection/drone_properties.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/log/log.hpp"
#include "game/audio_manager.hpp"
#include "game/data.hpp"
#include "game/scene_lists.hpp"
#include "game/ui_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

engine::Ref<GameManager> GameManager::instance;

// The latest manager created takes over the reference, unlike AudioManager, where the first one
// keeps it.
void GameManager::onCreate() {
    instance = this;
}

void GameManager::onStart() {
    const int drone = flownDrone();
    if (engine::Minimap* minimap = MinimapRendererScript.get()) {
        if (engine::MinimapCamera* camera = entryAt(minimapCamerasScript, drone)) {
            minimap->showCamera(camera);
        }
    }
    // Sets every listed drone one way or the other, so the result does not depend on which ones
    // the scene left active.
    for (std::size_t i = 0; i < myDronePropertiesScript.size(); ++i) {
        if (DroneProperties* properties = myDronePropertiesScript[i].get()) {
            properties->gameObject().setActive(static_cast<int>(i) == drone);
        }
    }
    // Later visits go straight to a draw; the code below runs on the first visit only.
    if (Data::IsFirstTimeInGame() != 0) {
        SelectTheRandomLevelOfGame();
        return;
    }
    if (UIManager* ui = UIManager::instance.get(); ui && ui->welcomePanel) {
        ui->welcomePanel->setActive(true);
    }
    // Written at once, so the next visit draws a mission even if this one is not finished. No
    // briefing is requested here: on this path it follows from the welcome panel's button in
    // WrongParking.
    Data::IsFirstTimeInGame(1);
    if (engine::GameObject* level = entryAt(myAllLevels, 0)) {
        level->setActive(true);
    }
}

void GameManager::onPhysicsStep() {
    DroneProperties* drone = currentDrone();
    if (!drone || !drone->mainScanner) {
        return;
    }
    engine::Transform& scanner = drone->mainScanner->transform();
    // While the button is up the scanner is levelled on every step, so each sweep starts from 0
    // degrees and not from where the last one stopped.
    if (!isWrongParkingScannerStarted) {
        scanner.setLocalEulerAngles({0.0f, 0.0f, 0.0f});
        if (drone->mainScannerModel) {
            drone->mainScannerModel->setActive(false);
        }
        return;
    }
    // The angle is wrapped before the clamp because equal angles can be written differently: -315
    // counts as 45 and moves on to 45.3, where clamping it directly would throw the sweep back to
    // 0. From level, 0.3 degrees a step reaches the 90 degree limit after about 300 steps, and the
    // scanner then stays there until release.
    glm::vec3 angles = scanner.localEulerAngles();
    angles.x = std::clamp(NormalizeAngle(angles.x) + kSweepStepDegrees, 0.0f, kSweepLimitDegrees);
    scanner.setLocalEulerAngles(angles);
}

void GameManager::SelectTheRandomLevelOfGame() {
    const int drawn = drawIndexOtherThan(engine().random(), static_cast<int>(myAllLevels.size()),
                                         Data::CurrentLevel(), "mission level");
    // A negative result means no index was drawn; the stored mission and the levels are then left
    // as they are, and no briefing is shown.
    if (drawn < 0) {
        return;
    }
    // Must be stored before the next call, since both the level activation and the briefing read
    // the index back from Data.
    Data::CurrentLevel(drawn);
    activateStoredLevel();
}

void GameManager::SelectTheSequenceLevelOfGame() {
    activateStoredLevel();
}

// Switches on the level whose index is stored and switches off the others, then shows the
// briefing. An index that matches no entry leaves them all off.
void GameManager::activateStoredLevel() {
    const int current = Data::CurrentLevel();
    for (std::size_t i = 0; i < myAllLevels.size(); ++i) {
        if (engine::GameObject* level = myAllLevels[i].get()) {
            level->setActive(static_cast<int>(i) == current);
        }
    }
    SetGameTheMission();
}

void GameManager::SetGameTheMission() {
    UIManager* ui = UIManager::instance.get();
    if (!ui) {
        return;
    }
    switch (Data::CurrentLevel()) {
    case 0:
        ui->CallToShowWrongParkingMission();
        break;
    case 1:
        ui->CallToShowTrafficSignalMission();
        break;
    case 2:
        ui->CallToShowGarbageMission();
        break;
    case 3:
        ui->CallToShowFakePlateMission();
        break;
    case 4:
        ui->CallToShowThiefChaseMission();
        break;
    default:
        break;
    }
}

// The flag is set on the first call, so the order in which cars ask decides which one is surely
// fake. With fakePlateChance at 0 that car is the only one, because no draw from 0 upwards is
// below 0.
bool GameManager::IsFakePlate() {
    if (!guaranteedFakeAssigned) {
        guaranteedFakeAssigned = true;
        return true;
    }
    return engine().random().range(0, 100) < fakePlateChance;
}

// Raises the flag even when there is no drone, and the next physics step begins the sweep.
void GameManager::StartScannerButtonDown() {
    isWrongParkingScannerStarted = true;
    if (DroneProperties* drone = currentDrone()) {
        if (drone->mainScanner) {
            drone->mainScanner->setActive(true);
        }
        if (drone->mainScannerModel) {
            drone->mainScannerModel->setActive(true);
        }
    }
    playSound(&AudioManager::droneScannerSound);
}

// Hides the model but leaves the mainScanner object active; its pitch is levelled by the next
// physics step, not here.
void GameManager::StartScannerButtonUp() {
    isWrongParkingScannerStarted = false;
    if (DroneProperties* drone = currentDrone(); drone && drone->mainScannerModel) {
        drone->mainScannerModel->setActive(false);
    }
    stopSound(&AudioManager::droneScannerSound);
}

float GameManager::NormalizeAngle(float angle) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the shift to 330, while 725
    // comes out as 5 directly.
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle rounds up to 360 when shifted; keep the range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The range is tested before the lock, so the store is asked only about drones this city has. With
// an empty list every number is out of range and 0 is still returned, so the result does not
// promise that a drone exists.
int GameManager::flyableDrone() const {
    const int drone = Data::CurrentDrone();
    const int count = static_cast<int>(myDronePropertiesScript.size());
    // A damaged store would otherwise leave the city without a drone to fly, or fly one never bought.
    if (drone < 0 || drone >= count) {
        engine::log::warning("CurrentDrone " + std::to_string(drone) + " is not one of the city's " +
                             std::to_string(count) + " drones: flying drone 0");
        return 0;
    }
    if (!storedDroneUnlocked(drone)) {
        engine::log::warning("CurrentDrone " + std::to_string(drone) + " is a locked drone: flying drone 0");
        return 0;
    }
    return drone;
}

// The optional tells "not read yet" from drone 0, and it is mutable so that the const lookups can
// fill it. Caching also keeps a warning from flyableDrone to one per manager instead of one per
// physics step.
int GameManager::flownDrone() const {
    if (!droneNumber_) {
        droneNumber_ = flyableDrone();
    }
    return *droneNumber_;
}

DroneProperties* GameManager::currentDrone() const {
    return entryAt(myDronePropertiesScript, flownDrone());
}

void GameManager::describe(engine::ClassBuilder& c) {
    // A static member has no pointer-to-member, so it is exposed through a lambda that ignores the
    // object it is given.
    c.field("instance", [](const GameManager&) { return GameManager::instance; });
    c.field("MinimapRendererScript", &GameManager::MinimapRendererScript);
    c.field("thiefAICar", &GameManager::thiefAICar);
    c.field("scanningData", &GameManager::scanningData);
    c.field("thiefChasePropertiesScript", &GameManager::thiefChasePropertiesScript);
    c.field("minimapCamerasScript", &GameManager::minimapCamerasScript);
    c.field("myDronePropertiesScript", &GameManager::myDronePropertiesScript);
    c.field("wrongParkedVehicle", &GameManager::wrongParkedVehicle);
    c.field("wrongParkedVehicleProperties", &GameManager::wrongParkedVehicleProperties);
    c.field("trafficSignals", &GameManager::trafficSignals);
    c.field("garbages", &GameManager::garbages);
    c.field("myAllLevels", &GameManager::myAllLevels);
    c.field("currentFakePlateCar", &GameManager::currentFakePlateCar);
    c.field("wrongParkingScript", &GameManager::wrongParkingScript);
    c.field("schoolSignalScript", &GameManager::schoolSignalScript);
    c.field("garbageScript", &GameManager::garbageScript);
    c.field("fakePlateScript", &GameManager::fakePlateScript);
    c.field("thiefChaseScript", &GameManager::thiefChaseScript);
    c.field("missionTimerScript", &GameManager::missionTimerScript);
    c.field("isWrongParkingScannerStarted", &GameManager::isWrongParkingScannerStarted);
    c.field("fakePlateChance", &GameManager::fakePlateChance);
    c.field("guaranteedFakeAssigned", &GameManager::guaranteedFakeAssigned);
    c.operation("SelectTheRandomLevelOfGame", &GameManager::SelectTheRandomLevelOfGame);
    c.operation("SelectTheSequenceLevelOfGame", &GameManager::SelectTheSequenceLevelOfGame);
    c.operation("SetGameTheMission", &GameManager::SetGameTheMission);
    c.operation("StartScannerButtonDown", &GameManager::StartScannerButtonDown);
    c.operation("StartScannerButtonUp", &GameManager::StartScannerButtonUp);
}
