#pragma once
// Scenes for the traffic tests: an engine stepping one 0.02 s physics step per frame, small baked
// navigation meshes, a physical car with wheels, a nose point and a front sensor, and a log capture.
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/physics.hpp"
#include "traffic/car_ai.hpp"
#include "traffic/navigation_system.hpp"
#include "traffic/sensor_manager.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace traffic_test {

inline constexpr float kStep = 0.02f;
inline constexpr int kRoadArea = 1;
inline constexpr int kGrassArea = 2;
inline constexpr int kStreetMiddleArea = 3; // cityMesh's street middles, where a patrol ends its paths
inline constexpr float kWheelRadius = 0.35f;
inline constexpr const char* kSensorTag = "Obstacle";

// An open 100 m x 100 m square of "Road" (area 1) around the origin; "Grass" (area 2) is named but
// covers nothing. Straight paths have two corners here.
std::shared_ptr<const engine::nav::NavMesh> openMesh();
// A square ring road of "Road", 10 m wide, round a 40 m block: x and z from -30 to 30. Paths between
// two of its sides turn a corner.
std::shared_ptr<const engine::nav::NavMesh> ringMesh();

// A city of `blocks` x `blocks` buildings, 30 m square, on a grid of 10 m "Road" streets, starting at
// the origin: street centres at 5 + 40 k. Buildings are also solid in the physics world.
struct CityLayout {
    int blocks = 5;
    float pitch = 40.0f;
    float street = 10.0f;
    float buildingHeight = 10.0f;
    float size() const { return pitch * static_cast<float>(blocks) + street; }
};
std::shared_ptr<const engine::nav::NavMesh> cityMesh(const CityLayout& layout);

// The wheel speed that a car rolling at `metresPerSecond` reports.
float rpmAt(float metresPerSecond);
float speedAtRpm(float rpm);

struct CarParts {
    engine::Ref<CarAI> car;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::GameObject> front;
    engine::Ref<SensorManager> sensor;
    engine::Ref<engine::WheelCollider> wheels[4]; // FL, FR, BL, BR
};

class TrafficTest : public ::testing::Test {
protected:
    TrafficTest();
    ~TrafficTest() override;

    void useMesh(std::shared_ptr<const engine::nav::NavMesh> mesh);
    // A static slab whose top face is y = 0, `size` m square, centred on `centre`.
    void ground(glm::vec3 centre = glm::vec3(0.0f), float size = 400.0f);
    // The city's buildings as static boxes.
    void cityBuildings(const CityLayout& layout);
    // A car standing on the ground at `position`, its nose toward `yawDegrees` (0 faces +z). `author`
    // sets the car's fields before it is created; by default it drives on "Road" without the log.
    CarParts buildCar(glm::vec3 position, float yawDegrees, const std::function<void(CarAI&)>& author = {});
    // A box that the car's sensor reacts to: tagged kSensorTag, with a kinematic body.
    engine::GameObject& obstacle(const std::string& name, glm::vec3 position);

    void step(int steps = 1);
    void simulate(float seconds) { step(static_cast<int>(seconds / kStep + 0.5f)); }

    static bool allWheels(const CarParts& parts,
                          const std::function<bool(const engine::WheelCollider&)>& test);

    engine::log::CaptureSink log;
    engine::Engine engine{engine::EngineOptions{7, kStep, 1.0f / 3.0f}};
    engine::PhysicsWorld& world = engine.system<engine::PhysicsWorld>();

private:
    bool stderrWas_;
};

} // namespace traffic_test
