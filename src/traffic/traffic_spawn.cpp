/*
 * Picks evenly spread start places on the lanes and builds the car objects that stand on them. A
 * place from spreadPlaces is handed to createTrafficCar, which copies it into the new car's
 * TrafficVehicle as its start. Neither function keeps state between calls or checks that the
 * parent holds a network.
 */
#include "traffic/traffic_spawn.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "traffic/traffic_vehicle.hpp"

#include <algorithm>
#include <cmath>

namespace traffic {

std::vector<LanePlace> spreadPlaces(const LaneNetwork& lanes, int count, float spacing) {
    std::vector<LanePlace> places;
    if (count <= 0 || lanes.laneCount() == 0) {
        return places;
    }
    float total = 0.0f;
    for (int lane = 0; lane < lanes.laneCount(); ++lane) {
        total += lanes.length(lane);
    }
    // With lanes of 30 m and 50 m, count 4 and spacing 10, pitch is 80 / 4 = 20. The first lane is
    // owed floor(30 / 20) = 1 car, at 15 m; the second floor(80 / 20) - 1 = 3, at about 8.3, 25
    // and 41.7 m.
    const float pitch = std::max(total / static_cast<float>(count), std::max(spacing, 0.01f));
    places.reserve(static_cast<std::size_t>(count));
    // Each lane takes what the running total owes so far, as far as it fits; a short lane's part is
    // owed on to the next ones.
    float covered = 0.0f;
    for (int lane = 0; lane < lanes.laneCount(); ++lane) {
        const float length = lanes.length(lane);
        covered += length;
        const int owed =
            std::min(static_cast<int>(std::floor(covered / pitch)), count) - static_cast<int>(places.size());
        const int fits = static_cast<int>(std::floor(length / std::max(spacing, 0.01f)));
        const int here = std::min(owed, fits);
        for (int k = 0; k < here; ++k) {
            places.push_back({lane, (static_cast<float>(k) + 0.5f) * length / static_cast<float>(here)});
        }
    }
    return places;
}

engine::GameObject& createTrafficCar(engine::Engine& engine, engine::GameObject& parent, LanePlace place,
                                     std::string name, glm::vec3 size) {
    engine::GameObject& car = engine.createObject(std::move(name), &parent);
    car.setTag("TrafficCar");
    auto& body = car.addComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& box = car.addComponent<engine::BoxCollider>();
    box.setSize(size);
    // Raised by half the height, so the box's underside lies at the object's origin.
    box.setCenter({0.0f, size.y * 0.5f, 0.0f});
    auto& vehicle = car.addComponent<TrafficVehicle>();
    vehicle.startLane = place.lane;
    vehicle.startDistance = place.distance;
    vehicle.length = size.z;
    return car;
}

} // namespace traffic
