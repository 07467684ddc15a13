#pragma once
// The thief-chase mission's starter. Besides the common start-up it removes the city's ambient traffic:
// every frame until done it finds one traffic vehicle and deactivates the parent that holds them all.
#include "game/mission_starter.hpp"

class TrafficVehicle;

class ThiefChase : public MissionStarter {
public:
    engine::Ref<TrafficVehicle> trafficVehicleScriptForAccessingParent; // any ambient vehicle; optional
    engine::Ref<engine::GameObject> trafficVehicleParent;               // found at run time

    void onStart() override;
    void onFrame() override;
    void OnStartingThiefChaseLevel();

    static void describe(engine::ClassBuilder& c);
};
