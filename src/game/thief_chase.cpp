/*
 * Runs the common start-up, then searches frame by frame for a traffic vehicle and switches off
 * its parent, and with it the vehicles below.
 */
#include "game/thief_chase.hpp"

#include "engine/core/engine.hpp"
#include "traffic/traffic_vehicle.hpp"

void ThiefChase::onStart() {
    OnStartingThiefChaseLevel();
}

void ThiefChase::OnStartingThiefChaseLevel() {
    StartTheLevel();
}

void ThiefChase::onFrame() {
    // The stored parent doubles as the "done" mark that ends the search.
    if (trafficVehicleParent) {
        return;
    }
    // A vehicle set beforehand or found in an earlier frame is used as it is; the search runs only
    // without one.
    if (!trafficVehicleScriptForAccessingParent) {
        trafficVehicleScriptForAccessingParent = TrafficVehicle::findAnyActive(engine());
        if (!trafficVehicleScriptForAccessingParent) {
            return;
        }
    }
    engine::GameObject* parent = trafficVehicleScriptForAccessingParent->gameObject().parent();
    // A vehicle without a parent is kept, and its parent is asked for again next frame.
    if (!parent) {
        return;
    }
    trafficVehicleParent = parent;
    parent->setActive(false);
}

void ThiefChase::describe(engine::ClassBuilder& c) {
    MissionStarter::describe(c);
    c.field("trafficVehicleScriptForAccessingParent", &ThiefChase::trafficVehicleScriptForAccessingParent);
    c.field("trafficVehicleParent", &ThiefChase::trafficVehicleParent);
    c.operation("OnStartingThiefChaseLevel", &ThiefChase::OnStartingThiefChaseLevel);
    c.operation("SetTheInitPosition", &ThiefChase::SetTheInitPosition);
}
