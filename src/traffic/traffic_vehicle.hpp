#pragma once
// One ambient car of the city's traffic. Its object is a direct child of the object that holds the
// TrafficNetwork, is tagged "TrafficCar" and carries a kinematic Rigidbody with a box collider, so that
// triggers (a pedestrian, the scanner) see it. The network moves it along the lanes; the vehicle itself
// only says where it starts and how it drives.
//
// Deactivating the network's object takes every vehicle off the streets at once (the thief chase does);
// each vehicle keeps its place and drives on from there when activated again.
#include "engine/core/component.hpp"

class TrafficNetwork;

namespace engine {
class Engine;
}

class TrafficVehicle : public engine::Component {
public:
    int startLane = 0;          // lane index in the network's LaneNetwork
    float startDistance = 0.0f; // m along that lane
    float length = 4.5f;        // m, bumper to bumper
    float cruiseFactor = 1.0f;  // share of the lane's speed limit this car keeps, typically 0.8..1.1

    TrafficVehicle() = default;
    // A copy takes the authored fields and starts from startLane, not from the original's place.
    TrafficVehicle(const TrafficVehicle& other);
    TrafficVehicle& operator=(const TrafficVehicle&) = delete;

    void onEnable() override;
    void onDisable() override;

    // Where the car is now: lane index, metres along it, speed in m/s. Before it first drives, its start.
    int lane() const;
    float distanceAlongLane() const;
    float speed() const;
    // Whether the network is moving this car.
    bool driving() const;

    // Any traffic vehicle whose object is active in the scene, or nullptr.
    static TrafficVehicle* findAnyActive(const engine::Engine& engine);

    static void describe(engine::ClassBuilder& c);

private:
    friend class TrafficNetwork;

    engine::Ref<TrafficNetwork> network_;
    int slot_ = -1;       // in the network's vehicle table; -1 while waiting to join or off the network
    bool placed_ = false; // lane_ and distance_ hold a place reached by driving
    int lane_ = 0;
    float distance_ = 0.0f;
    float speed_ = 0.0f;
};
