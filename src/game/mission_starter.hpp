#pragma once
// What every mission kind's starter shares: the drone's starting point and the countdown duration.
// A starter sits on its kind's level object, so only the chosen kind's starter ever runs; its first
// frame hides the HUD, plays the screen blink and puts the drone at the starting point.
#include "engine/core/component.hpp"

class MissionStarter : public engine::Component {
public:
    engine::Ref<engine::GameObject> initDroneLocation; // the drone takes its world position and rotation
    int missionHours = 0;                              // countdown duration, in countdown units
    int missionMinutes = 0;
    int missionSeconds = 0;

    // Puts the current drone at initDroneLocation.
    void SetTheInitPosition();

    static void describe(engine::ClassBuilder& c);

protected:
    // Hides the HUD, plays the blink and places the drone.
    void StartTheLevel();
};

class WrongParking : public MissionStarter {
public:
    static constexpr float kBriefingDelaySeconds = 0.3f; // welcome panel confirmed to briefing

    void onStart() override;
    void OnStartingWrongParkingLevel();
    // The welcome panel's confirm button: closes it and shows the briefing 0.3 s later.
    void ObjectiveParkingOkayButton();
    // Shows the wrong-parking briefing with the violation sound.
    void ShowWrongParkingMission();

    static void describe(engine::ClassBuilder& c);
};

class SchoolSignal : public MissionStarter {
public:
    void onStart() override;
    void OnStartingTrafficSignalLevel();

    static void describe(engine::ClassBuilder& c);
};

class Garbage : public MissionStarter {
public:
    void onStart() override;
    void OnStartingGarbageLevel();

    static void describe(engine::ClassBuilder& c);
};

class FakePlate : public MissionStarter {
public:
    void onStart() override;
    void OnStartingFakePlateLevel();

    static void describe(engine::ClassBuilder& c);
};
