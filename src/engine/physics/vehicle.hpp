#pragma once
// The Bullet vehicle of one body: a btRaycastVehicle over the body's wheels, updated `substeps` times per
// physics step as an action of the world. Its suspension rays skip the body itself, triggers and the
// layers the body's layer does not collide with. The rays are cast once per physics step: neither the
// chassis nor anything else moves between the sub-steps, so every sub-step would cast the same rays and
// get the same answers; the sub-steps reuse them (the springs and tyres still see each sub-step's
// velocities).
#include "engine/physics/collision_matrix.hpp"
#include "engine/physics/substepped_vehicle.hpp"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::physics_detail {

// One wheel's values for the next step, already in Bullet's terms.
struct WheelSetup {
    btVector3 connection{0, 0, 0}; // wheel centre at full compression, chassis (centre of mass) frame
    float radius = 0.5f;           // m
    float restLength = 0.3f;       // m, full extension
    float stiffness = 0.0f;        // N/m per kg of chassis
    float damping = 0.0f;          // N·s/m per kg of chassis
    float frictionSlip = 1.0f;
    float engineForce = 0.0f; // N
    float brakeForce = 0.0f;  // N, the largest rolling-friction force
    float steering = 0.0f;    // radians about the chassis up axis, positive to the right
};

class Vehicle {
public:
    Vehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis, const CollisionMatrix& matrix);
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;
    ~Vehicle();

    // Replaces Bullet's vehicle by one with `count` wheels (Bullet cannot remove a wheel).
    void resize(int count);
    int wheelCount() const { return vehicle_ ? vehicle_->getNumWheels() : 0; }
    void setup(int wheel, const WheelSetup& setup);
    void setSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);

    float rpm(int wheel) const { return rpm_[static_cast<std::size_t>(wheel)]; }
    bool grounded(int wheel) const;
    btTransform wheelTransform(int wheel);

    // One physics step of `seconds`: the wheel update, sub-stepped.
    void step(float seconds);

    // Since this vehicle was made: the wheel rays it cast into the world and the wheel updates (sub-steps)
    // it ran, for tools and benchmarks.
    std::uint64_t raysCast() const { return raycaster_.casts(); }
    std::uint64_t substepsRun() const { return substepsRun_; }

private:
    // Casts each wheel's ray on the first sub-step of a physics step and answers the same ray from memory
    // on the others.
    class Raycaster final : public btVehicleRaycaster {
    public:
        Raycaster(btDiscreteDynamicsWorld& world, const btRigidBody& chassis, const CollisionMatrix& matrix)
            : world_(&world), chassis_(&chassis), matrix_(&matrix) {}
        void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
        // Forgets the step's rays: the world has moved.
        void newStep() { rays_.clear(); }
        void reserve(std::size_t wheels) { rays_.reserve(wheels); }
        std::uint64_t casts() const { return casts_; }

    private:
        struct Ray {
            btVector3 from;
            btVector3 to;
            btVehicleRaycasterResult result;
            void* object;
        };
        void* cast(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) const;

        btDiscreteDynamicsWorld* world_;
        const btRigidBody* chassis_;
        const CollisionMatrix* matrix_;
        std::vector<Ray> rays_;
        std::uint64_t casts_ = 0;
    };

    class Action final : public btActionInterface {
    public:
        explicit Action(Vehicle& vehicle) : vehicle_(&vehicle) {}
        void updateAction(btCollisionWorld*, btScalar seconds) override { vehicle_->step(seconds); }
        void debugDraw(btIDebugDraw*) override {}

    private:
        Vehicle* vehicle_;
    };

    btDiscreteDynamicsWorld* world_;
    btRigidBody* chassis_;
    Raycaster raycaster_;
    Action action_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<SubsteppedVehicle> vehicle_;
    std::vector<float> brakeForces_;
    std::vector<float> rotationsBefore_;
    std::vector<float> rpm_;
    float substepThreshold_ = 5.0f;
    int substepsBelow_ = 1;
    int substepsAbove_ = 1;
    std::uint64_t substepsRun_ = 0;
};

} // namespace engine::physics_detail
