/*
 * Registers bodies in add, copies lane state from the vehicles in follow and moves the bodies by
 * that copy in step, which never reads the vehicles. Until follow has run, an entry stands at lane
 * 0 with speed 0, so step leaves it at the start of that lane.
 */
#include "raw_lane_cars.hpp"

#include "engine/core/game_object.hpp"
#include "traffic/traffic_network.hpp"

namespace game_bench {

bool RawLaneCars::add(btRigidBody& body, const TrafficVehicle& vehicle) {
    const engine::GameObject* parent = vehicle.gameObject().parent();
    const TrafficNetwork* network = parent ? parent->getComponent<TrafficNetwork>() : nullptr;
    if (!network) {
        return false;
    }
    cars_.push_back({&body, engine::Ref<const TrafficVehicle>(vehicle), &network->lanes()});
    return true;
}

void RawLaneCars::follow() {
    for (Car& car : cars_) {
        // A car whose vehicle reference gives null keeps its last copied lane and speed, and its
        // body drives on.
        if (const TrafficVehicle* vehicle = car.vehicle.get()) {
            car.lane = vehicle->lane();
            car.distance = vehicle->distanceAlongLane();
            car.speed = vehicle->speed();
            car.segment = 0;
        }
    }
}

void RawLaneCars::step(float seconds) {
    for (Car& car : cars_) {
        car.distance += car.speed * seconds;
        const float length = car.lanes->length(car.lane);
        if (car.distance > length && !car.lanes->successors(car.lane).empty()) {
            // The overrun carries into the next lane: 41.5 m along a 40 m lane becomes 1.5 m.
            car.distance -= length;
            car.lane = car.lanes->successors(car.lane).front();
            car.segment = 0;
        }
        glm::quat heading;
        const glm::vec3 position = car.lanes->pointAt(car.lane, car.distance, car.segment, heading);
        car.body->setWorldTransform(btTransform(btQuaternion(heading.x, heading.y, heading.z, heading.w),
                                                btVector3(position.x, position.y, position.z)));
    }
}

} // namespace game_bench
