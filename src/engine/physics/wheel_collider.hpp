#pragma once
// One wheel of a car: a suspension ray cast down the body's -y axis from the wheel's position, and a tyre
// that drives, brakes and steers (Bullet's btRaycastVehicle). The wheel colliders below one Rigidbody (on
// its object or any descendant, down to the next Rigidbody) form that body's vehicle, in creation order.
// A wheel without a body does nothing. Body axes: x right, y up, z forward; the wheel rolls about x.
//
// Conversions to Bullet: engine force = motor torque / radius; a brake torque at least the motor torque
// brakes (the motor is then ignored) with at most brake torque / radius × Δt of rolling-friction impulse
// per step, a smaller one is taken off the motor torque. Spring and damper are divided by the body's mass
// (Bullet works per unit of chassis mass); the spring pushes in proportion to the compression from full
// extension. Bullet has no wheel inertia: the rpm is the ground speed under the wheel over its radius.
// Bullet applies the wheels' impulses after the step's motion, so between steps the body's velocity
// already holds them: a car at rest on its springs reads about g·Δt upward.
#include "engine/core/component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace engine {

class Rigidbody;
namespace physics_detail {
struct WheelRuntime;
}

class WheelCollider final : public Component {
public:
    WheelCollider();
    WheelCollider(const WheelCollider& other);
    WheelCollider& operator=(const WheelCollider&) = delete;
    ~WheelCollider() override;

    void onEnable() override;
    void onDisable() override;

    // Wheel centre at full compression, in the object's local space, metres. Default (0, 0, 0).
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    // Metres. Default 0.5.
    float radius() const { return radius_; }
    void setRadius(float radius);
    // Suspension travel, metres: the wheel hangs this far below its centre at full extension. Default 0.3.
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float metres);
    // N/m. Default 35000.
    float suspensionSpring() const { return suspensionSpring_; }
    void setSuspensionSpring(float newtonsPerMetre);
    // N·s/m. Default 4500.
    float suspensionDamper() const { return suspensionDamper_; }
    void setSuspensionDamper(float newtonSecondsPerMetre);
    // Tyre grip: the largest friction impulse is this times the wheel's load × Δt. Default 1.
    float frictionSlip() const { return frictionSlip_; }
    void setFrictionSlip(float coefficient);

    // N·m; positive drives forward. Default 0.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres);
    // N·m, at least 0. Default 0.
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);
    // Degrees about the body's up axis; positive turns right. Default 0.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);

    // Revolutions per minute over the last step; positive rolling forward.
    float rpm() const;
    // Whether the suspension ray touched the ground in the last step.
    bool isGrounded() const;
    // The wheel's world centre and rotation (steer and roll included), as of the last step.
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    // Vehicle sub-stepping, for the whole vehicle: the wheel update (suspension rays, springs, tyre
    // friction) runs `stepsBelow` times per physics step, each over Δt / steps, while the body is slower
    // than `speedThreshold` m/s, else `stepsAbove` times. Bullet's chassis still integrates once per step,
    // so the sub-steps refine the tyre and spring impulses against the step's chassis pose; each costs one
    // more ray per wheel. Steps are clamped to 1..100. Default (5, 1, 1): one update per step.
    void configureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);
    // The body whose vehicle this wheel belongs to, or nullptr.
    Rigidbody* attachedRigidbody() const;

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    friend class PhysicsWorld;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    float suspensionSpring_ = 35000.0f;
    float suspensionDamper_ = 4500.0f;
    float frictionSlip_ = 1.0f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    float substepThreshold_ = 5.0f;
    int substepsBelow_ = 1;
    int substepsAbove_ = 1;
    std::uint64_t creationOrder_;
    std::unique_ptr<physics_detail::WheelRuntime> runtime_;
};

} // namespace engine
