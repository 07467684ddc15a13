/*
 * Holds one wheel's settings and answers questions about its motion from the vehicle of the body
 * it belongs to. Enabling registers the wheel with the physics world, disabling takes it out. Most
 * setters only limit and store a value; setCenter() and configureVehicleSubsteps() also notify the
 * running simulation. Queries work without a vehicle too: they check runtime_, the wheel index and
 * the body, and otherwise give a resting answer.
 */
#include "engine/physics/wheel_collider.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/runtime.hpp"

#include <algorithm>

namespace engine {

void WheelCollider::describe(ClassBuilder& c) {
    c.field("radius", [](const WheelCollider& w) { return w.radius(); });
    c.field("motorTorque", [](const WheelCollider& w) { return w.motorTorque(); });
    c.field("brakeTorque", [](const WheelCollider& w) { return w.brakeTorque(); });
    c.field("steerAngle", [](const WheelCollider& w) { return w.steerAngle(); });
    c.field("rpm", [](const WheelCollider& w) { return w.rpm(); });
    c.field("isGrounded", [](const WheelCollider& w) { return w.isGrounded(); });
}
namespace {
// Grows with each wheel made, copies included, so a higher number means a later wheel.
std::uint64_t nextWheelOrder = 1;
}

WheelCollider::WheelCollider() : creationOrder_(nextWheelOrder++) {}

// Copies the settings but not runtime_, which stays null: the copy belongs to no vehicle yet. It
// takes a new creation number and so sorts after its source.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Component(other), center_(other.center_), radius_(other.radius_),
      suspensionDistance_(other.suspensionDistance_), suspensionSpring_(other.suspensionSpring_),
      suspensionDamper_(other.suspensionDamper_), frictionSlip_(other.frictionSlip_),
      motorTorque_(other.motorTorque_), brakeTorque_(other.brakeTorque_), steerAngle_(other.steerAngle_),
      substepThreshold_(other.substepThreshold_), substepsBelow_(other.substepsBelow_),
      substepsAbove_(other.substepsAbove_), creationOrder_(nextWheelOrder++) {}

// Defined here because unique_ptr needs the complete WheelRuntime to delete it, and the header
// only declares that type.
WheelCollider::~WheelCollider() = default;

void WheelCollider::onEnable() {
    engine().system<PhysicsWorld>().addWheel(*this);
}

void WheelCollider::onDisable() {
    // Without a physics world there is nothing to leave.
    if (PhysicsWorld* world = engine().findSystem<PhysicsWorld>()) {
        world->removeWheel(*this);
    }
}

void WheelCollider::setCenter(glm::vec3 center) {
    center_ = center;
    if (runtime_) {
        // Picked up by the next step like a move of the wheel's object.
        runtime_->stamp = 0;
    }
}

void WheelCollider::setRadius(float radius) {
    // Never zero, because the motor and brake forces are torques divided by the radius.
    radius_ = std::max(radius, 0.01f);
}

void WheelCollider::setSuspensionDistance(float metres) {
    suspensionDistance_ = std::max(metres, 0.0f);
}

void WheelCollider::setSuspensionSpring(float newtonsPerMetre) {
    suspensionSpring_ = std::max(newtonsPerMetre, 0.0f);
}

void WheelCollider::setSuspensionDamper(float newtonSecondsPerMetre) {
    suspensionDamper_ = std::max(newtonSecondsPerMetre, 0.0f);
}

void WheelCollider::setFrictionSlip(float coefficient) {
    frictionSlip_ = std::max(coefficient, 0.0f);
}

void WheelCollider::setMotorTorque(float newtonMetres) {
    // Not limited: a negative torque drives backward.
    motorTorque_ = newtonMetres;
}

void WheelCollider::setBrakeTorque(float newtonMetres) {
    brakeTorque_ = std::max(newtonMetres, 0.0f);
}

void WheelCollider::setSteerAngle(float degrees) {
    steerAngle_ = degrees;
}

float WheelCollider::rpm() const {
    return runtime_ ? runtime_->rpm : 0.0f;
}

bool WheelCollider::isGrounded() const {
    // A negative index means the wheel has no place in a vehicle, so it must not reach grounded().
    if (!runtime_ || runtime_->index < 0) {
        return false;
    }
    const Rigidbody* body = runtime_->body.get();
    return body && body->runtime_->vehicle->grounded(runtime_->index);
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    Rigidbody* body = runtime_ ? runtime_->body.get() : nullptr;
    // Without a vehicle the wheel sits at its centre in the object's own pose, with no suspension
    // travel, steering or roll.
    if (!body || runtime_->index < 0) {
        position = transform().transformPoint(center_);
        rotation = transform().rotation();
        return;
    }
    const btTransform pose = body->runtime_->vehicle->wheelTransform(runtime_->index);
    position = physics_detail::toGlm(pose.getOrigin());
    rotation = physics_detail::toGlm(pose.getRotation());
}

void WheelCollider::configureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    // Limited before the comparison, so a repeated out-of-range call also counts as unchanged: (5,
    // 0, 200) is stored as 1 and 100, and the same call again returns early.
    const int below = std::clamp(stepsBelow, 1, 100);
    const int above = std::clamp(stepsAbove, 1, 100);
    // Cars configure their wheels on every step; most calls change nothing.
    if (speedThreshold == substepThreshold_ && below == substepsBelow_ && above == substepsAbove_) {
        return;
    }
    substepThreshold_ = speedThreshold;
    substepsBelow_ = below;
    substepsAbove_ = above;
    // The fields must be stored by now, as the call passes on only the wheel and not the new
    // values.
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->wheelSubstepsChanged(*this);
    }
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return runtime_ ? runtime_->body.get() : nullptr;
}

} // namespace engine
