/*
 * Drives the engine at a fixed step and builds the objects that the physics tests share.
 * simulate() turns seconds into a number of steps, and step() runs one engine frame for each. The
 * builders place an object, give it a collider and add a Rigidbody only for a positive mass;
 * ground() and trigger() go through box() without one.
 */
#include "physics_fixture.hpp"

#include <algorithm>
#include <cmath>

namespace physics_test {

int EventLog::count(const std::string& entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
}

void EventRecorder::addCollision(const std::string& what, const engine::Collision& collision) {
    // The handle can be empty, in which case the entry names the other side "?".
    const engine::Collider* other = collision.collider.get();
    add(what, other ? other->gameObject().name() : "?");
    log_->collisions.push_back(collision);
}

void PhysicsTest::simulate(float seconds) {
    // Rounding to the nearest keeps a quotient just under a whole number from losing a step.
    step(static_cast<int>(std::lround(seconds / kStep)));
}

void PhysicsTest::step(int steps) {
    for (int i = 0; i < steps; ++i) {
        engine.runFrame(kStep);
    }
}

engine::GameObject& PhysicsTest::box(const std::string& name, glm::vec3 position, glm::vec3 size, float mass,
                                     engine::GameObject* parent) {
    engine::GameObject& object = engine.createObject(name, parent);
    object.transform().setPosition(position);
    object.addComponent<engine::BoxCollider>().setSize(size);
    if (mass > 0.0f) {
        object.addComponent<engine::Rigidbody>().setMass(mass);
    }
    return object;
}

engine::GameObject& PhysicsTest::sphere(const std::string& name, glm::vec3 position, float radius,
                                        float mass) {
    engine::GameObject& object = engine.createObject(name);
    object.transform().setPosition(position);
    object.addComponent<engine::SphereCollider>().setRadius(radius);
    if (mass > 0.0f) {
        object.addComponent<engine::Rigidbody>().setMass(mass);
    }
    return object;
}

engine::GameObject& PhysicsTest::ground() {
    // Centred at -0.5 with a height of 1, which puts the top at 0.
    return box("ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
}

engine::GameObject& PhysicsTest::trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
    engine::GameObject& object = box(name, position, size);
    object.getComponent<engine::BoxCollider>()->setIsTrigger(true);
    return object;
}

} // namespace physics_test
