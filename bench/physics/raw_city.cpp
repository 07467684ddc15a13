/*
 * Builds the same city directly on Bullet and steps it with the same driving rule. The constructor
 * sets up the world, the static bodies and then the cars, each with its own shape, body and
 * vehicle, updated by the world either directly or through a sub-stepping action. A step sets the
 * wheel forces from the mean rpm of the step before, advances the world once and measures the new
 * rpm from how far the wheels turned. Bullet keeps plain pointers to all of this, so the class
 * owns every object and unregisters bodies and vehicles before they are freed.
 */
#include "physics/raw_city.hpp"

#include "engine/physics/substepped_vehicle.hpp"
#include "support/step_raycaster.hpp"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace physics_bench {

// Wheel sub-steps for raw Bullet: the vehicle update run several times per step on one set of rays and one
// placing of the wheels, as ours does.
class RawCity::SubstepAction final : public btActionInterface {
public:
    SubstepAction(engine::physics_detail::SubsteppedVehicle& vehicle, bench::StepRaycaster& rays)
        : vehicle_(&vehicle), rays_(&rays) {}
    void updateAction(btCollisionWorld*, btScalar seconds) override {
        // Must come before the sub-steps, so that they share rays cast for this step and not those
        // of the last one.
        rays_->newStep();
        // Same threshold and counts as OurCity passes to configureVehicleSubsteps: 4.9 m/s runs 12
        // sub-steps, 5.0 m/s runs 15.
        const int steps = vehicle_->getRigidBody()->getLinearVelocity().length() < 5.0f ? 12 : 15;
        vehicle_->substepped(seconds, steps);
    }
    void debugDraw(btIDebugDraw*) override {}

private:
    engine::physics_detail::SubsteppedVehicle* vehicle_;
    bench::StepRaycaster* rays_;
};

// Members are destroyed in reverse order, so the action goes before the vehicle and rays it points
// to, and the vehicle before its body. Keep that order when adding fields.
struct RawCity::Car {
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<bench::StepRaycaster> rays;
    std::unique_ptr<engine::physics_detail::SubsteppedVehicle> vehicle;
    std::unique_ptr<SubstepAction> action;
    // Wheel angles in radians taken just before the world steps; step() subtracts them afterwards.
    float rotations[4] = {0, 0, 0, 0};
    float meanRpm = 0.0f;
};

RawCity::RawCity(const CityLayout& layout, bool substeps)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      raycaster_(std::make_unique<btDefaultVehicleRaycaster>(world_.get())), substeps_(substeps) {
    // Our layer's broadphase settings: leaves predicted ahead of the motion, only moving objects' boxes
    // updated.
    broadphase_->m_prediction = 2.0f;
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, -9.81f, 0));

    for (const glm::vec3& v : layout.groundVertices) {
        groundVertices_.insert(groundVertices_.end(), {v.x, v.y, v.z});
    }
    groundIndices_.assign(layout.groundIndices.begin(), layout.groundIndices.end());
    // Bullet reads the two arrays in place and does not copy them, so groundVertices_ and
    // groundIndices_ must not be resized or freed while the mesh shape exists.
    groundArrays_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(groundIndices_.size() / 3), groundIndices_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(layout.groundVertices.size()), groundVertices_.data(),
        3 * static_cast<int>(sizeof(btScalar)));
    auto addStatic = [&](std::unique_ptr<btCollisionShape> shape, const btVector3& position) {
        // Mass 0 makes the body static. Its transform is set before it joins the world because the
        // broadphase box is computed on joining, and boxes of inactive objects are not refreshed
        // later.
        auto body = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        world_->addRigidBody(body.get());
        shapes_.push_back(std::move(shape));
        statics_.push_back(std::move(body));
    };
    addStatic(std::make_unique<btBvhTriangleMeshShape>(groundArrays_.get(), true), btVector3(0, 0, 0));
    for (const Box& building : layout.buildings) {
        // btBoxShape takes half extents, hence the factor 0.5.
        addStatic(
            std::make_unique<btBoxShape>(btVector3(building.size.x, building.size.y, building.size.z) * 0.5f),
            btVector3(building.center.x, building.center.y, building.center.z));
    }

    auto chassis =
        std::make_unique<btBoxShape>(btVector3(kChassisSize.x, kChassisSize.y, kChassisSize.z) * 0.5f);
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet multiplies the suspension force by the chassis mass, so spring and damper are divided
    // by it here: 35000 / 1200 is about 29.2 and 4500 / 1200 is 3.75.
    tuning.m_suspensionStiffness = kSpring / kCarMass;
    tuning.m_suspensionCompression = kDamper / kCarMass;
    tuning.m_suspensionDamping = kDamper / kCarMass;
    // Bullet wants this one in centimetres: 0.3 m becomes 30.
    tuning.m_maxSuspensionTravelCm = kSuspensionDistance * 100.0f;
    tuning.m_frictionSlip = kFrictionSlip;
    // A ceiling far above the roughly 2900 N each wheel carries at rest.
    tuning.m_maxSuspensionForce = 1.0e7f;
    for (const CarPlacement& placement : layout.cars) {
        auto car = std::make_unique<Car>();
        car->shape = std::make_unique<btCompoundShape>();
        car->shape->addChildShape(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(kChassisCenter.x, kChassisCenter.y, kChassisCenter.z)),
            chassis.get());
        btVector3 inertia;
        car->shape->calculateLocalInertia(kCarMass, inertia);
        car->body = std::make_unique<btRigidBody>(kCarMass, nullptr, car->shape.get(), inertia);
        car->body->setWorldTransform(
            btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(placement.headingDegrees)),
                        btVector3(placement.position.x, placement.position.y, placement.position.z)));
        // Without this a car that came to rest could be put to sleep, and applying engine force
        // does not wake a body.
        car->body->setActivationState(DISABLE_DEACTIVATION);
        world_->addRigidBody(car->body.get());
        car->rays = std::make_unique<bench::StepRaycaster>(*raycaster_);
        // The cast gives both branches a common type. Without sub-steps all cars use the one
        // shared ray caster.
        btVehicleRaycaster* rays =
            substeps_ ? static_cast<btVehicleRaycaster*>(car->rays.get()) : raycaster_.get();
        car->vehicle =
            std::make_unique<engine::physics_detail::SubsteppedVehicle>(tuning, car->body.get(), rays);
        // Axis indices for right, up and forward: x, y and z.
        car->vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            const btVector3 connection(i % 2 ? kWheelX : -kWheelX, 0.0f, i < 2 ? kWheelZ : -kWheelZ);
            car->vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), kSuspensionDistance,
                                   kWheelRadius, tuning, i < 2);
        }
        // Register one or the other: the action already updates the vehicle, so adding both would
        // update it twice per step. The destructor tells the cases apart by whether action is
        // null.
        if (substeps_) {
            car->action = std::make_unique<SubstepAction>(*car->vehicle, *car->rays);
            world_->addAction(car->action.get());
        } else {
            world_->addVehicle(car->vehicle.get());
        }
        cars_.push_back(std::move(car));
    }
    // The chassis box is shared by all the compound shapes. Moving the pointer leaves the box at
    // the same address, so their pointers stay valid.
    shapes_.push_back(std::move(chassis));
}

// Members go in reverse order, which frees cars_ and statics_ before world_. Everything is
// therefore taken out of the world first, or it would be left with dangling pointers.
RawCity::~RawCity() {
    for (const auto& car : cars_) {
        if (car->action) {
            world_->removeAction(car->action.get());
        } else {
            world_->removeVehicle(car->vehicle.get());
        }
        world_->removeRigidBody(car->body.get());
    }
    for (const auto& body : statics_) {
        world_->removeRigidBody(body.get());
    }
}

void RawCity::step() {
    for (const auto& car : cars_) {
        // Bullet takes a force at the contact, not a torque: 400 / 0.35 is about 1143 N on each
        // wheel. meanRpm starts at 0, so the first step drives at full torque.
        const float force = motorTorqueFor(car->meanRpm) / kWheelRadius;
        for (int i = 0; i < 4; ++i) {
            car->vehicle->applyEngineForce(force, i);
            car->vehicle->setBrake(0.0f, i);
            car->vehicle->setSteeringValue(i < 2 ? glm::radians(kSteerDegrees) : 0.0f, i);
            car->vehicle->updateWheelTransform(i, false);
            car->rotations[i] = car->vehicle->getWheelInfo(i).m_rotation;
        }
    }
    // Zero maximum sub-steps selects Bullet's variable step: exactly one step of kStep, with no
    // time carried over between calls.
    world_->stepSimulation(kStep, 0, kStep);
    for (const auto& car : cars_) {
        float turned = 0.0f;
        for (int i = 0; i < 4; ++i) {
            turned += car->vehicle->getWheelInfo(i).m_rotation - car->rotations[i];
        }
        // Radians per step to revolutions per minute: a mean turn of 0.3 rad in 0.02 s is 15
        // rad/s, about 143 rpm, still below the 150 limit.
        car->meanRpm = turned / 4.0f / kStep * 60.0f / glm::two_pi<float>();
    }
}

float RawCity::meanSpeed() const {
    float sum = 0.0f;
    for (const auto& car : cars_) {
        const btVector3 v = car->body->getLinearVelocity();
        // Horizontal speed only, as in OurCity::meanSpeed(), so the two results compare.
        sum += btVector3(v.x(), 0, v.z()).length();
    }
    return cars_.empty() ? 0.0f : sum / static_cast<float>(cars_.size());
}

} // namespace physics_bench
