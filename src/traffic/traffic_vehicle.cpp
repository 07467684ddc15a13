/*
 * Connects one car to the network on its parent and answers where the car is. Enabling asks the
 * network to take the car, disabling hands it back. While the car holds a slot, its lane, distance
 * and speed are read straight from the network's vehicle table; otherwise the place last reached
 * by driving counts, or the authored start.
 */
#include "traffic/traffic_vehicle.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "traffic/traffic_network.hpp"

// network_, slot_ and placed_ keep their defaults, so a copy never claims the original's slot in
// the vehicle table.
TrafficVehicle::TrafficVehicle(const TrafficVehicle& other)
    : engine::Component(other), startLane(other.startLane), startDistance(other.startDistance),
      length(other.length), cruiseFactor(other.cruiseFactor) {}

void TrafficVehicle::onEnable() {
    engine::GameObject* parent = gameObject().parent();
    TrafficNetwork* network = parent ? parent->getComponent<TrafficNetwork>() : nullptr;
    if (!network) {
        engine::log::warning("TrafficVehicle on \"" + gameObject().name() +
                             "\" has no TrafficNetwork on its parent and stays where it is");
        return;
    }
    network->requestJoin(*this);
}

// Leaves before the reference is cleared, because that reference is the only way from here to the
// network. A car that has none skips the call.
void TrafficVehicle::onDisable() {
    if (TrafficNetwork* network = network_.get()) {
        network->leave(*this);
    }
    network_.reset();
}

// slot_ is -1 until the car has joined, so it must be checked before it indexes the table;
// distanceAlongLane and speed follow the same pattern.
int TrafficVehicle::lane() const {
    if (const TrafficNetwork* network = network_.get(); network && slot_ >= 0) {
        return network->vehicles_[static_cast<std::size_t>(slot_)].lane;
    }
    return placed_ ? lane_ : startLane;
}

float TrafficVehicle::distanceAlongLane() const {
    if (const TrafficNetwork* network = network_.get(); network && slot_ >= 0) {
        return network->vehicles_[static_cast<std::size_t>(slot_)].distance;
    }
    return placed_ ? distance_ : startDistance;
}

float TrafficVehicle::speed() const {
    if (const TrafficNetwork* network = network_.get(); network && slot_ >= 0) {
        return network->vehicles_[static_cast<std::size_t>(slot_)].speed;
    }
    return placed_ ? speed_ : 0.0f;
}

bool TrafficVehicle::driving() const {
    return slot_ >= 0 && network_;
}

TrafficVehicle* TrafficVehicle::findAnyActive(const engine::Engine& engine) {
    const std::vector<TrafficVehicle*> found = engine.findComponents<TrafficVehicle>();
    return found.empty() ? nullptr : found.front();
}

void TrafficVehicle::describe(engine::ClassBuilder& c) {
    c.field("startLane", &TrafficVehicle::startLane);
    c.field("startDistance", &TrafficVehicle::startDistance);
    c.field("length", &TrafficVehicle::length);
    c.field("cruiseFactor", &TrafficVehicle::cruiseFactor);
    c.field("lane", [](const TrafficVehicle& v) { return v.lane(); });
    c.field("distanceAlongLane", [](const TrafficVehicle& v) { return v.distanceAlongLane(); });
    c.field("speed", [](const TrafficVehicle& v) { return v.speed(); });
    c.field("driving", [](const TrafficVehicle& v) { return v.driving(); });
}
