#pragma once
// A headless city-less scene with one drone as the game authors it: a 10 kg body (gravity 9.81) with a
// box collider on its root, the visible model as a child, DroneMovement with a new tuning asset, and
// the scene's InputManager without joysticks, so the setters drive the axes.
#include "drone/drone_movement.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "input_scene.hpp"

#include <cmath>
#include <memory>

namespace test {

inline constexpr float kDroneMass = 10.0f;

class DroneScene : public InputScene {
public:
    explicit DroneScene(glm::vec3 position = {0.0f, 20.0f, 0.0f}, float heading = 0.0f,
                        engine::EngineOptions options = {})
        : InputScene(false, options) {
        engine::Engine::BuildScope scope(engine);
        droneObject = &engine.createObject("Drone");
        droneObject->transform().setPosition(position);
        droneObject->transform().setEulerAngles({0.0f, heading, 0.0f});
        body = &droneObject->addComponent<engine::Rigidbody>();
        body->setMass(kDroneMass);
        droneObject->addComponent<engine::BoxCollider>().setSize({1.0f, 0.3f, 1.0f});
        model = &engine.createObject("Model", droneObject);
        drone = &droneObject->addComponent<DroneMovement>();
        drone->_droneMovementData = data;
        drone->_droneObject = *model;
    }

    engine::PhysicsWorld& physics() { return engine.system<engine::PhysicsWorld>(); }
    // Whole physics steps of 0.02 s, one per frame.
    void simulate(float seconds) {
        const int steps = static_cast<int>(seconds / kFrameSeconds + 0.5);
        for (int i = 0; i < steps; ++i) {
            frame();
        }
    }
    void setAxes(const Axes& axes) {
        manager->SetPitch(axes.pitch);
        manager->SetRoll(axes.roll);
        manager->SetYaw(axes.yaw);
        manager->SetThrottle(axes.throttle);
    }

    std::shared_ptr<DroneMovementData> data = std::make_shared<DroneMovementData>();
    engine::GameObject* droneObject = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::GameObject* model = nullptr;
    DroneMovement* drone = nullptr;
};

// The signed difference a - b of two angles, in -180..180.
inline float angleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

} // namespace test
