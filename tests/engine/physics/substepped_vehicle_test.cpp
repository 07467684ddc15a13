// The sub-stepped vehicle against Bullet's own update run as often: a car driving and turning on flat
// ground must follow the same path, since only work that cannot change within a step is left out.
#include "engine/physics/substepped_vehicle.hpp"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kSubsteps = 15;
constexpr btScalar kStep = 0.02f;

// A flat ground and a 1200 kg car on four wheels, in a world of its own.
template <class VehicleType> struct CarWorld {
    CarWorld()
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration),
          groundShape(btVector3(200, 1, 200)), chassisShape(btVector3(0.9f, 0.25f, 2.0f)), raycaster(&world) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet's default wheel rays only stand on rigid bodies.
        ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
        world.addRigidBody(ground.get());
        btVector3 inertia;
        chassisShape.calculateLocalInertia(1200.0f, inertia);
        chassis = std::make_unique<btRigidBody>(1200.0f, nullptr, &chassisShape, inertia);
        chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.0f, 0)));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());
        tuning.m_maxSuspensionForce = 1.0e7f;
        vehicle = std::make_unique<VehicleType>(tuning, chassis.get(), &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 corners[] = {
            {-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}};
        for (const btVector3& corner : corners) {
            btWheelInfo& wheel = vehicle->addWheel(corner, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                                   0.35f, tuning, false);
            wheel.m_suspensionStiffness = 30.0f;
            wheel.m_wheelsDampingCompression = 4.0f;
            wheel.m_wheelsDampingRelaxation = 4.0f;
            wheel.m_frictionSlip = 2.0f;
        }
    }
    ~CarWorld() {
        world.removeRigidBody(chassis.get());
        world.removeRigidBody(ground.get());
    }
    void drive(btScalar engineForce, btScalar steering) {
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            vehicle->getWheelInfo(i).m_engineForce = engineForce;
            vehicle->getWheelInfo(i).m_steering = i < 2 ? steering : 0.0f;
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape groundShape;
    btBoxShape chassisShape;
    std::unique_ptr<btRigidBody> ground;
    std::unique_ptr<btRigidBody> chassis;
    btDefaultVehicleRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<VehicleType> vehicle;
};

TEST(SubsteppedVehicle, DrivesTheSamePathAsBulletsOwnUpdateRunAsOften) {
    CarWorld<btRaycastVehicle> bullet;
    CarWorld<engine::physics_detail::SubsteppedVehicle> ours;
    // Settle, speed up straight, then a long turn: springs, traction, cornering and wheel spin. (Harder
    // driving spins the tyres, where any rounding grows: there the two part like two runs of either one
    // started a hundredth of a millimetre apart.)
    for (int step = 0; step < 400; ++step) {
        const btScalar force = step < 50 ? 0.0f : 600.0f;
        const btScalar steering = step < 200 ? 0.0f : 0.3f;
        bullet.drive(force, steering);
        ours.drive(force, steering);
        for (int s = 0; s < kSubsteps; ++s) {
            bullet.vehicle->updateVehicle(kStep / kSubsteps);
        }
        ours.vehicle->substepped(kStep, kSubsteps);
        bullet.world.stepSimulation(kStep, 0, kStep);
        ours.world.stepSimulation(kStep, 0, kStep);
    }
    const btVector3 expected = bullet.chassis->getWorldTransform().getOrigin();
    const btVector3 reached = ours.chassis->getWorldTransform().getOrigin();
    ASSERT_GT(expected.length(), 10.0f) << "the car must have driven off";
    EXPECT_LT((reached - expected).length(), 0.01f);
    EXPECT_NEAR(ours.chassis->getLinearVelocity().length(), bullet.chassis->getLinearVelocity().length(),
                0.01f);
    EXPECT_NEAR(ours.vehicle->getWheelInfo(0).m_rotation, bullet.vehicle->getWheelInfo(0).m_rotation, 0.05f);
}

} // namespace
