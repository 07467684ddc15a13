#pragma once
// A small physics scene: an engine stepping 0.02 s per frame, and builders for the usual objects.
#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace physics_test {

inline constexpr float kStep = 0.02f;
inline constexpr float kGravity = 9.81f;

// Every trigger and collision callback its object receives, as "enter other", "stay other", ...
struct EventLog {
    std::vector<std::string> entries;
    std::vector<engine::Collision> collisions; // a copy of each collision callback's argument
    int count(const std::string& entry) const;
};

class EventRecorder : public engine::Component {
public:
    EventRecorder(EventLog& log, std::string prefix) : log_(&log), prefix_(std::move(prefix)) {}
    void onTriggerEnter(engine::Collider& other) override {
        add("trigger enter ", other.gameObject().name());
    }
    void onTriggerExit(engine::Collider& other) override { add("trigger exit ", other.gameObject().name()); }
    void onCollisionEnter(const engine::Collision& collision) override {
        addCollision("collision enter ", collision);
    }
    void onCollisionStay(const engine::Collision& collision) override {
        addCollision("collision stay ", collision);
    }
    void onCollisionExit(const engine::Collision& collision) override {
        addCollision("collision exit ", collision);
    }

private:
    void add(const std::string& what, const std::string& other) {
        log_->entries.push_back(prefix_ + what + other);
    }
    void addCollision(const std::string& what, const engine::Collision& collision);

    EventLog* log_;
    std::string prefix_;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Whole physics steps covering `seconds` of game time, one frame per step.
    void simulate(float seconds);
    void step(int steps = 1);

    // A box collider on a new object; with a mass it gets a Rigidbody.
    engine::GameObject& box(const std::string& name, glm::vec3 position, glm::vec3 size, float mass = 0.0f,
                            engine::GameObject* parent = nullptr);
    engine::GameObject& sphere(const std::string& name, glm::vec3 position, float radius, float mass = 0.0f);
    // A static 200 m × 200 m slab whose top face is y = 0.
    engine::GameObject& ground();
    engine::GameObject& trigger(const std::string& name, glm::vec3 position, glm::vec3 size);

    // Declared before the engine: objects still in the world at the end hear their exits while it shuts down.
    EventLog log;
    EventLog otherLog;
    engine::Engine engine{engine::EngineOptions{1, kStep, 1.0f / 3.0f}};
    engine::PhysicsWorld& world = engine.system<engine::PhysicsWorld>();
};

} // namespace physics_test
