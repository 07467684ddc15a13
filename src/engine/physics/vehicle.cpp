/*
 * Runs a Bullet raycast vehicle as an action of the dynamics world. The world calls step() through
 * the action; step() empties the ray memory, turns brake forces into impulses, lets the
 * sub-stepped vehicle update and derives each wheel's rpm from how far it rolled. Suspension rays
 * come back through castRay(), which asks the world once per distinct ray and step. There are no
 * wheels until resize() has run, so setup(), grounded() and wheelTransform() need it first, and
 * their wheel index must be below its count.
 */
#include "engine/physics/vehicle.hpp"

#include "engine/physics/object_tag.hpp"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace engine::physics_detail {
namespace {

// Bullet clamps each wheel's spring force to this; ours are limited by their spring and travel instead.
constexpr float kUnlimitedSuspensionForce = 1.0e7f;
constexpr int kMaxSubsteps = 100;

// Keeps the nearest hit among the objects the chassis may stand on. It stores plain pointers, so
// it must not outlive the chassis or the matrix.
class WheelRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& chassis,
                     const CollisionMatrix& matrix)
        : ClosestRayResultCallback(from, to), chassis_(&chassis), chassisTag_(tagOf(&chassis)),
          matrix_(&matrix) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectTag* tag = tagOf(object);
        // Objects without a tag are skipped too, and so are those that give no contact response.
        if (object == chassis_ || !tag || tag->isTrigger || !object->hasContactResponse()) {
            return false;
        }
        // Group 0 means no group: two objects that both have 0 may still meet.
        if (chassisTag_ && chassisTag_->bodyGroup != 0 && chassisTag_->bodyGroup == tag->bodyGroup) {
            return false;
        }
        // A chassis without a tag has no layer to look up and so hits all layers.
        return !chassisTag_ || matrix_->collides(chassisTag_->layer, tag->layer);
    }

private:
    const btCollisionObject* chassis_;
    const ObjectTag* chassisTag_;
    const CollisionMatrix* matrix_;
};

} // namespace

void* Vehicle::Raycaster::castRay(const btVector3& from, const btVector3& to,
                                  btVehicleRaycasterResult& result) {
    for (const Ray& ray : rays_) {
        // Exact comparison is enough, since an unmoved chassis yields the same end points; a ray
        // that differs at all is simply cast anew.
        if (ray.from == from && ray.to == to) {
            result = ray.result;
            return ray.object;
        }
    }
    void* object = cast(from, to, result);
    ++casts_;
    // Misses are stored as well, with a null object, so a wheel in the air costs one cast per
    // step, not one per sub-step.
    rays_.push_back({from, to, result, object});
    return object;
}

void* Vehicle::Raycaster::cast(const btVector3& from, const btVector3& to,
                               btVehicleRaycasterResult& result) const {
    WheelRayCallback callback(from, to, *chassis_, *matrix_);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return nullptr;
    }
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    // 0 at the ray's start, 1 at its end.
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

// The world keeps a pointer to action_ and the action one to this object, so the vehicle must stay
// at its address, and both the world and the chassis must outlive it.
Vehicle::Vehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis, const CollisionMatrix& matrix)
    : world_(&world), chassis_(&chassis), raycaster_(world, chassis, matrix), action_(*this) {
    tuning_.m_maxSuspensionForce = kUnlimitedSuspensionForce;
    world_->addAction(&action_);
}

Vehicle::~Vehicle() {
    world_->removeAction(&action_);
}

void Vehicle::resize(int count) {
    // A new vehicle starts with default wheels: every wheel needs setup() again after a resize.
    vehicle_ = std::make_unique<SubsteppedVehicle>(tuning_, chassis_, &raycaster_);
    // Our axes: x right, y up, z forward.
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < count; ++i) {
        WheelSetup defaults;
        vehicle_->addWheel(defaults.connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), defaults.restLength,
                           defaults.radius, tuning_, false);
    }
    const auto size = static_cast<std::size_t>(count);
    brakeForces_.assign(size, 0.0f);
    rotationsBefore_.assign(size, 0.0f);
    rpm_.assign(size, 0.0f);
    raycaster_.reserve(size);
}

void Vehicle::setup(int wheel, const WheelSetup& setup) {
    btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    info.m_chassisConnectionPointCS = setup.connection;
    info.m_wheelsRadius = setup.radius;
    info.m_suspensionRestLength1 = setup.restLength;
    // Bullet takes the travel in centimetres: a rest length of 0.3 m gives 30, so the spring can
    // shorten by its whole length.
    info.m_maxSuspensionTravelCm = setup.restLength * 100.0f;
    info.m_suspensionStiffness = setup.stiffness;
    info.m_wheelsDampingCompression = setup.damping;
    info.m_wheelsDampingRelaxation = setup.damping;
    info.m_frictionSlip = setup.frictionSlip;
    info.m_engineForce = setup.engineForce;
    info.m_steering = setup.steering;
    // Kept as a force because the impulse depends on the sub-step length, known only in step().
    // For example, 3000 N over 0.02 s in 4 sub-steps is 3000 × 0.005 = 15 N·s per update.
    brakeForces_[static_cast<std::size_t>(wheel)] = setup.brakeForce;
}

void Vehicle::setSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    substepThreshold_ = speedThreshold;
    // At least 1, since step() divides by the count.
    substepsBelow_ = std::clamp(stepsBelow, 1, kMaxSubsteps);
    substepsAbove_ = std::clamp(stepsAbove, 1, kMaxSubsteps);
}

bool Vehicle::grounded(int wheel) const {
    return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

btTransform Vehicle::wheelTransform(int wheel) {
    // False takes the chassis's current transform, not the interpolated one of its motion state.
    vehicle_->updateWheelTransform(wheel, false);
    return vehicle_->getWheelInfo(wheel).m_worldTransform;
}

void Vehicle::step(float seconds) {
    const int wheels = wheelCount();
    // Zero seconds would divide by zero in the rpm below; the last rpm values stay.
    if (wheels == 0 || seconds <= 0.0f) {
        return;
    }
    const float speed = chassis_->getLinearVelocity().length();
    // The speed counts movement in all directions, falling included; a speed equal to the
    // threshold takes the upper count.
    const int substeps = speed < substepThreshold_ ? substepsBelow_ : substepsAbove_;
    const float substep = seconds / static_cast<float>(substeps);
    raycaster_.newStep();
    for (int i = 0; i < wheels; ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        const auto index = static_cast<std::size_t>(i);
        rotationsBefore_[index] = info.m_rotation;
        // Bullet's brake is an impulse per update.
        info.m_brake = brakeForces_[index] * substep;
    }
    vehicle_->substepped(seconds, substeps);
    substepsRun_ += static_cast<std::uint64_t>(substeps);
    constexpr float kRadiansPerSecondToRpm = 60.0f / glm::two_pi<float>();
    for (int i = 0; i < wheels; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const float turned = vehicle_->getWheelInfo(i).m_rotation - rotationsBefore_[index];
        // A turn of 0.2 rad in 0.02 s is 10 rad/s, about 95.5 rpm; the sign follows the rolling
        // direction.
        rpm_[index] = turned / seconds * kRadiansPerSecondToRpm;
    }
}

} // namespace engine::physics_detail
