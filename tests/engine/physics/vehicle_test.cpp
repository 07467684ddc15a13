/*
 * Drives a four-wheeled car built from engine components and checks its rest height, speed, wheel
 * rpm and steering against simple mechanics. SetUp builds the car above the ground and lets it
 * settle for a second, so the tests start from rest on loaded springs. From there a test sets the
 * controls through drive, advances the world and reads the body and the wheels. The fixture keeps
 * plain pointers to the components, so a test that destroys a wheel has to clear its entry.
 */
#include "engine/math/math.hpp"
#include "physics_fixture.hpp"

#include <array>

namespace {

using namespace physics_test;

// A 1200 kg car on a flat ground: a chassis box and four wheels on child objects, front wheels first.
class PhysicsVehicles : public PhysicsTest {
protected:
    void SetUp() override {
        ground();
        car = &engine.createObject("car");
        // Radius 0.35 plus suspension 0.3 puts the wheels' full reach at 0.65 m, so the car starts
        // 5 cm clear of the ground and drops onto its springs.
        car->transform().setPosition({0.0f, 0.7f, 0.0f});
        body = &car->addComponent<engine::Rigidbody>();
        body->setMass(1200.0f);
        auto& chassis = car->addComponent<engine::BoxCollider>();
        chassis.setSize({1.8f, 0.5f, 4.0f});
        chassis.setCenter({0.0f, 0.3f, 0.0f});
        const std::array<glm::vec3, 4> corners{glm::vec3(-0.8f, 0.0f, 1.3f), glm::vec3(0.8f, 0.0f, 1.3f),
                                               glm::vec3(-0.8f, 0.0f, -1.3f), glm::vec3(0.8f, 0.0f, -1.3f)};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            engine::GameObject& holder = engine.createObject("wheel " + std::to_string(i), car);
            holder.transform().setLocalPosition(corners[i]);
            auto& wheel = holder.addComponent<engine::WheelCollider>();
            wheel.setRadius(0.35f);
            wheel.setSuspensionDistance(0.3f);
            wheels[i] = &wheel;
        }
        // Set by hand after the colliders, because the chassis box is centred 0.3 m above the
        // car's origin and would otherwise raise the centre of mass.
        body->setCenterOfMass({0.0f, 0.0f, 0.0f});
        simulate(1.0f);
    }

    void drive(float motorTorque, float brakeTorque, float frontSteer) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            // An entry is null once a test has removed that wheel.
            if (!wheels[i]) {
                continue;
            }
            wheels[i]->setMotorTorque(motorTorque);
            wheels[i]->setBrakeTorque(brakeTorque);
            // Only indices 0 and 1 steer, which relies on the front corners coming first in SetUp.
            wheels[i]->setSteerAngle(i < 2 ? frontSteer : 0.0f);
        }
    }
    float meanRpm() const {
        float sum = 0.0f;
        for (const engine::WheelCollider* wheel : wheels) {
            // Unlike drive, this dereferences each entry, so it may be called only while all four
            // wheels exist.
            sum += wheel->rpm();
        }
        return sum / static_cast<float>(wheels.size());
    }
    // Over the ground. (Between steps the vertical velocity holds the springs' push for the next step.)
    float speed() const {
        const glm::vec3 v = body->velocity();
        return glm::length(glm::vec2(v.x, v.z));
    }

    engine::GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};
};

TEST_F(PhysicsVehicles, CarSettlesOnItsSuspensionAndStaysPut) {
    for (const engine::WheelCollider* wheel : wheels) {
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_EQ(wheel->attachedRigidbody(), body);
        EXPECT_NEAR(wheel->rpm(), 0.0f, 0.5f);
    }
    // Four springs of 35000 N/m carry 1200 kg: 8.4 cm below full extension (0.65 m up).
    EXPECT_NEAR(car->transform().position().y, 0.65f - 1200.0f * kGravity / (4.0f * 35000.0f), 0.01f);
    EXPECT_LT(speed(), 0.01f);
    const glm::vec3 settled = car->transform().position();
    simulate(1.0f);
    EXPECT_LT(glm::length(car->transform().position() - settled), 0.005f);
    glm::vec3 position;
    glm::quat rotation;
    wheels[1]->getWorldPose(position, rotation);
    // A wheel standing on the ground at y = 0 has its centre one radius up; x and z are those of
    // the front right corner.
    EXPECT_NEAR(position.y, 0.35f, 0.01f);
    EXPECT_NEAR(position.x, 0.8f, 1e-3f);
    EXPECT_NEAR(position.z, 1.3f, 1e-3f);
}

TEST_F(PhysicsVehicles, MotorTorqueAcceleratesTheCarAndRaisesTheRpm) {
    drive(400.0f, 0.0f, 0.0f);
    std::vector<float> rpms;
    for (int second = 0; second < 3; ++second) {
        simulate(1.0f);
        rpms.push_back(meanRpm());
    }
    EXPECT_GT(rpms[0], 10.0f);
    EXPECT_GT(rpms[1], rpms[0] + 10.0f);
    EXPECT_GT(rpms[2], rpms[1] + 10.0f);
    // 4 × 400 N·m / 0.35 m on 1200 kg: about 3.8 m/s².
    EXPECT_NEAR(body->velocity().z, 3.0f * 1600.0f / 0.35f / 1200.0f, 1.5f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.05f);
    // The rpm is the ground speed over the radius.
    EXPECT_NEAR(rpms[2], body->velocity().z / 0.35f * 60.0f / (2.0f * glm::pi<float>()), 5.0f);
}

TEST_F(PhysicsVehicles, BrakesBringTheCarToRestEvenWithTheMotorStillOn) {
    drive(400.0f, 0.0f, 0.0f);
    simulate(3.0f);
    ASSERT_GT(speed(), 5.0f);
    // The motor torque stays on, so the brakes must both overcome it and hold the car; the last
    // second checks that it does not creep.
    drive(400.0f, 5000.0f, 0.0f);
    simulate(3.0f);
    EXPECT_LT(speed(), 0.05f);
    EXPECT_NEAR(meanRpm(), 0.0f, 1.0f);
    const float stoppedAt = car->transform().position().z;
    simulate(1.0f);
    EXPECT_NEAR(car->transform().position().z, stoppedAt, 0.01f);
}

TEST_F(PhysicsVehicles, PositiveSteerAngleTurnsTheCarToTheRight) {
    drive(300.0f, 0.0f, 20.0f);
    simulate(3.0f);
    EXPECT_GT(car->transform().position().x, 1.0f);
    EXPECT_GT(car->transform().forward().x, 0.2f);
    // The steered wheel's own forward axis points further right than the car's.
    glm::vec3 position;
    glm::quat rotation;
    wheels[0]->getWorldPose(position, rotation);
    const glm::vec3 wheelForward = rotation * engine::kForward;
    const glm::vec3 carForward = car->transform().forward();
    // For level directions the y of this cross product is the sine of the angle between them,
    // positive to the right: sin 20° is about 0.34.
    EXPECT_GT(glm::cross(carForward, wheelForward).y, 0.2f);
}

TEST_F(PhysicsVehicles, NegativeSteerAngleTurnsTheCarToTheLeft) {
    drive(300.0f, 0.0f, -20.0f);
    simulate(3.0f);
    EXPECT_LT(car->transform().position().x, -1.0f);
}

TEST_F(PhysicsVehicles, SubsteppedWheelsDriveLikeSingleSteppedOnes) {
    for (engine::WheelCollider* wheel : wheels) {
        // Below 5 m/s a step is split into 12 wheel updates, above it into 15. At 3.8 m/s² the car
        // crosses that speed after about 1.3 s, so the run covers both settings.
        wheel->configureVehicleSubsteps(5.0f, 12, 15);
    }
    drive(400.0f, 0.0f, 0.0f);
    simulate(3.0f);
    EXPECT_NEAR(body->velocity().z, 3.0f * 1600.0f / 0.35f / 1200.0f, 1.5f);
    EXPECT_GT(meanRpm(), 100.0f);
}

// The world's tallies of wheel work: one ray per wheel per step, the sub-steps reusing them; 12 wheel
// updates a step while the car stands (below 5 m/s).
TEST_F(PhysicsVehicles, WheelRaysAndSubstepsAreCountedPerStep) {
    for (engine::WheelCollider* wheel : wheels) {
        wheel->configureVehicleSubsteps(5.0f, 12, 15);
    }
    step();
    // The tallies keep growing from SetUp onwards, so only the difference between two readings
    // counts.
    const engine::PhysicsWorld::BulletCounts before = world.bulletCounts();
    step(10);
    const engine::PhysicsWorld::BulletCounts after = world.bulletCounts();
    EXPECT_EQ(after.wheelRays - before.wheelRays, 40u);
    // 12 sub-steps over 10 steps: they are counted once for the whole vehicle, not once per wheel,
    // which would give 480.
    EXPECT_EQ(after.wheelSubsteps - before.wheelSubsteps, 120u);
}

TEST_F(PhysicsVehicles, RemovingAWheelLeavesTheOthersDriving) {
    wheels[3]->gameObject().destroy();
    wheels[3] = nullptr;
    // Lets the world process the removal before the remaining wheels are driven.
    step();
    drive(400.0f, 0.0f, 0.0f);
    simulate(1.0f);
    // Three driven wheels would give about 2.9 m/s after 1 s, so 1 m/s shows that the car still
    // drives without pinning down the uneven traction.
    EXPECT_GT(body->velocity().z, 1.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(wheels[i]->rpm(), 5.0f);
    }
}

} // namespace
