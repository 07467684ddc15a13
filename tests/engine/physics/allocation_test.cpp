// Steady physics steps allocate nothing: every buffer of the step is reused. Counts this program's
// operator new calls while a busy scene runs.
#include "physics_fixture.hpp"
#include "support/allocation_counter.hpp"

#include <array>

namespace {

using namespace physics_test;
using bench::AllocationCounter;

// Hears every contact without keeping anything.
class ContactCounter : public engine::Component {
public:
    void onTriggerEnter(engine::Collider&) override { ++events; }
    void onTriggerExit(engine::Collider&) override { ++events; }
    void onCollisionEnter(const engine::Collision& c) override {
        // Reading the contact list makes its delivery part of the measured work, and adding up its
        // size stores nothing.
        events += static_cast<int>(c.contacts.size());
    }
    void onCollisionStay(const engine::Collision& c) override {
        events += static_cast<int>(c.contacts.size());
    }
    int events = 0;
};

// Runs the wheel and character controller calls on every physics step, so they fall inside the
// counted span. The four wheel pointers and a CharacterController on the same object must be in
// place before the first step, as neither is checked for null.
class Driver : public engine::Component {
public:
    void onPhysicsStep() override {
        for (engine::WheelCollider* wheel : wheels) {
            wheel->configureVehicleSubsteps(5.0f, 12, 15);
            // Cutting the torque at 100 rpm keeps the car from speeding up through the whole run.
            wheel->setMotorTorque(wheel->rpm() < 100.0f ? 400.0f : 0.0f);
            wheel->setSteerAngle(10.0f);
            glm::vec3 position;
            glm::quat rotation;
            wheel->getWorldPose(position, rotation);
        }
        getComponent<engine::CharacterController>()->simpleMove({1.0f, 0.0f, 0.0f});
    }
    std::array<engine::WheelCollider*, 4> wheels{};
};

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
    ground().addComponent<ContactCounter>();
    for (int i = 0; i < 5; ++i) {
        box("crate " + std::to_string(i), {3.0f * static_cast<float>(i), 0.5f, 8.0f}, glm::vec3(1.0f), 1.0f)
            .addComponent<ContactCounter>();
    }
    // The zone reaches from x = -10 to 10, so the crates at 0, 3, 6 and 9 start inside it and the
    // one at 12 outside.
    engine::GameObject& zone = trigger("zone", {0.0f, 0.5f, 8.0f}, {20.0f, 2.0f, 2.0f});
    auto& counter = zone.addComponent<ContactCounter>();

    engine::GameObject& car = engine.createObject("car");
    car.transform().setPosition({0.0f, 0.7f, -10.0f});
    car.addComponent<engine::Rigidbody>().setMass(1000.0f);
    car.addComponent<engine::BoxCollider>().setSize({1.8f, 0.5f, 4.0f});
    engine::GameObject& sensor = trigger("sensor", {0.0f, 0.7f, -7.0f}, glm::vec3(1.0f));
    sensor.setParent(&car);
    auto& driver = car.addComponent<Driver>();
    for (std::size_t i = 0; i < 4; ++i) {
        engine::GameObject& holder = engine.createObject("wheel", &car);
        // Odd wheels go to +x and even ones to -x; the first two sit at z = 1.3, the others at
        // -1.3.
        holder.transform().setLocalPosition({i % 2 ? 0.8f : -0.8f, 0.0f, i < 2 ? 1.3f : -1.3f});
        driver.wheels[i] = &holder.addComponent<engine::WheelCollider>();
        driver.wheels[i]->setRadius(0.35f);
    }
    // The raised centre keeps the capsule clear of the car's own box.
    car.addComponent<engine::CharacterController>().setCenter({0.0f, 5.0f, 0.0f});
    simulate(1.0f);

    // Counting starts only after a second of warm-up, in which buffers may still grow to the size
    // this scene needs.
    AllocationCounter allocations;
    simulate(2.0f);
    EXPECT_EQ(allocations.count(), 0);
    // Without this, a scene in which nothing touched the zone would pass as well.
    EXPECT_GT(counter.events, 0);
}

} // namespace
