/*
 * Begins a mission level: each starter's onStart leads to the shared StartTheLevel, which hides
 * the gameplay panel, plays the blink and puts the drone at the level's start marker. WrongParking
 * also carries the first-visit path, from the welcome panel's button through a delay to the
 * briefing and its cue. The manager and the UI are looked up at each call, and a step whose target
 * is absent is skipped.
 */
#include "game/mission_starter.hpp"

#include "detection/drone_properties.hpp"
#include "engine/core/engine.hpp"
#include "game/audio_manager.hpp"
#include "game/game_manager.hpp"
#include "game/ui_manager.hpp"

// Copies both position and rotation from the marker, so the drone also faces the way the marker
// does. currentDrone works out its number on demand, so this does not depend on
// GameManager::onStart having run first.
void MissionStarter::SetTheInitPosition() {
    GameManager* manager = GameManager::instance.get();
    DroneProperties* drone = manager ? manager->currentDrone() : nullptr;
    if (!drone || !initDroneLocation) {
        return;
    }
    const engine::Transform& start = initDroneLocation->transform();
    drone->transform().setPositionAndRotation(start.position(), start.rotation());
}

void MissionStarter::StartTheLevel() {
    if (UIManager* ui = UIManager::instance.get()) {
        setPanelActive(ui->gameplayPanel, false);
        ui->PlayTheBlinkAnim();
    }
    // Outside the UI check on purpose of order: the drone is placed even when there is no
    // UIManager.
    SetTheInitPosition();
}

void WrongParking::onStart() {
    OnStartingWrongParkingLevel();
}

void WrongParking::OnStartingWrongParkingLevel() {
    StartTheLevel();
}

void WrongParking::ObjectiveParkingOkayButton() {
    if (UIManager* ui = UIManager::instance.get()) {
        setPanelActive(ui->welcomePanel, false);
    }
    // The method is named by a string, so the compiler will not notice if a rename leaves this
    // call behind; the same name is registered in describe.
    invoke("ShowWrongParkingMission", kBriefingDelaySeconds);
}

// Shows the same briefing that GameManager::SetGameTheMission shows for index 0, and adds the
// offence cue, which plays even without a UIManager.
void WrongParking::ShowWrongParkingMission() {
    if (UIManager* ui = UIManager::instance.get()) {
        ui->CallToShowWrongParkingMission();
    }
    playSound(&AudioManager::violationSound);
}

void WrongParking::describe(engine::ClassBuilder& c) {
    // The base call registers the start marker and the mission time; without it they would be
    // missing from this class's description.
    MissionStarter::describe(c);
    c.operation("OnStartingWrongParkingLevel", &WrongParking::OnStartingWrongParkingLevel);
    c.operation("ObjectiveParkingOkayButton", &WrongParking::ObjectiveParkingOkayButton);
    c.operation("ShowWrongParkingMission", &WrongParking::ShowWrongParkingMission);
    c.operation("SetTheInitPosition", &WrongParking::SetTheInitPosition);
}

void SchoolSignal::onStart() {
    OnStartingTrafficSignalLevel();
}

// Adds nothing to the shared start; the separate method gives this mission an operation name of
// its own, as in Garbage and FakePlate below.
void SchoolSignal::OnStartingTrafficSignalLevel() {
    StartTheLevel();
}

void SchoolSignal::describe(engine::ClassBuilder& c) {
    MissionStarter::describe(c);
    c.operation("OnStartingTrafficSignalLevel", &SchoolSignal::OnStartingTrafficSignalLevel);
    c.operation("SetTheInitPosition", &SchoolSignal::SetTheInitPosition);
}

void Garbage::onStart() {
    OnStartingGarbageLevel();
}

void Garbage::OnStartingGarbageLevel() {
    StartTheLevel();
}

void Garbage::describe(engine::ClassBuilder& c) {
    MissionStarter::describe(c);
    c.operation("OnStartingGarbageLevel", &Garbage::OnStartingGarbageLevel);
    c.operation("SetTheInitPosition", &Garbage::SetTheInitPosition);
}

void FakePlate::onStart() {
    OnStartingFakePlateLevel();
}

void FakePlate::OnStartingFakePlateLevel() {
    StartTheLevel();
}

void FakePlate::describe(engine::ClassBuilder& c) {
    MissionStarter::describe(c);
    c.operation("OnStartingFakePlateLevel", &FakePlate::OnStartingFakePlateLevel);
    c.operation("SetTheInitPosition", &FakePlate::SetTheInitPosition);
}

// Registers what the starters have in common, for their own describe functions to call first. The
// mission time is only exposed here; the start sequence above does not read it.
void MissionStarter::describe(engine::ClassBuilder& c) {
    c.field("initDroneLocation", &MissionStarter::initDroneLocation);
    c.field("missionHours", &MissionStarter::missionHours);
    c.field("missionMinutes", &MissionStarter::missionMinutes);
    c.field("missionSeconds", &MissionStarter::missionSeconds);
    c.operation("SetTheInitPosition", &MissionStarter::SetTheInitPosition);
}
