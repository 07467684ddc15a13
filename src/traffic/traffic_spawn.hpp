#pragma once
// Helpers for scene builders that fill a city with ambient cars: where to put them and how one is made.
#include "traffic/lane_network.hpp"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace traffic {

struct LanePlace {
    int lane = 0;
    float distance = 0.0f; // m along the lane
};

// Up to `count` places spread evenly over every lane, at least `spacing` m apart along a lane and half
// that from its ends. Fewer when the lanes are too short for `count` cars at that spacing.
std::vector<LanePlace> spreadPlaces(const LaneNetwork& lanes, int count, float spacing);

// Size of a traffic car's box collider, m: width, height, length. Its centre sits size.y / 2 above the
// lane.
inline constexpr glm::vec3 kTrafficCarSize{2.0f, 1.5f, 4.5f};

// A car object named `name` under `parent` (the object with the TrafficNetwork): tagged "TrafficCar",
// with a kinematic Rigidbody without gravity, a BoxCollider of `size` and a TrafficVehicle starting at
// `place`. Give it a mesh of its own; build inside an engine BuildScope.
engine::GameObject& createTrafficCar(engine::Engine& engine, engine::GameObject& parent, LanePlace place,
                                     std::string name, glm::vec3 size = kTrafficCarSize);

} // namespace traffic
