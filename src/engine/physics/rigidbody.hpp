#pragma once
// A simulated body. The solid colliders on its object and below it (down to the next Rigidbody) form its
// shape; Bullet moves it under gravity, forces and contacts, and after every step the object's world pose
// follows it (children of other objects included). Moving the object from code teleports the body and
// keeps its velocities. A kinematic body is moved only from code (each move a teleport) and pushes dynamic
// bodies out of its way.
//
// Forces accumulate until the next physics step and act during it; add them from onPhysicsStep.
#include "engine/core/component.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace engine {

namespace physics_detail {
struct BodyRuntime;
}

enum class ForceMode {
    Force,          // N, continuous over the step: Δv = F / m · Δt
    Acceleration,   // m/s², continuous, mass ignored: Δv = a · Δt
    Impulse,        // N·s, at once: Δv = J / m
    VelocityChange, // m/s, at once, mass ignored
};

// Axes a body may not move along or turn about (world axes), for setConstraints.
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    // A copy takes the settings and velocities, not the place in the world.
    Rigidbody(const Rigidbody& other);
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    void onEnable() override;
    void onDisable() override;

    // kg, at least 1e-4. Default 1.
    float mass() const { return mass_; }
    void setMass(float kilograms);
    // Default true: falls with the world's gravity.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // Default false.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    // 1/s: each step the velocity is multiplied by 1 - drag · Δt (at least 0). Default 0.
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    // 1/s, the same for the angular velocity. Default 0.05.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    // Bits of RigidbodyConstraints. Default kFreezeNone.
    std::uint32_t constraints() const { return constraints_; }
    void setConstraints(std::uint32_t constraints);

    // World, m/s; frozen axes stay zero. Ignored for kinematic bodies, whose velocity reads zero.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 metresPerSecond);
    // World, rad/s; frozen axes stay zero.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 radiansPerSecond);

    // A force through the centre of mass, in world axes. Ignored while disabled or kinematic.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // The same in the body's own axes (x right, y up, z forward), as the body is turned now.
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    // In the body's own axes, metres from the object's origin. By default the volume-weighted centre of
    // the body's solid colliders; setting it fixes it until resetCenterOfMass().
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(glm::vec3 local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    // The object's world pose as the body holds it. Setting either teleports the body at once (the object
    // follows) and keeps its velocities.
    glm::vec3 position() const;
    void setPosition(glm::vec3 worldPosition);
    glm::quat rotation() const;
    void setRotation(glm::quat worldRotation);

    // Moves a kinematic body's object to a world pose, as Transform::setPositionAndRotation does, and
    // hands the pose to the body: the next physics step (or syncTransforms) writes it into Bullet
    // straight from the transform's world values, without looking for the move. For code that moves
    // many bodies every step, such as traffic. A dynamic body, or one out of the world, is only moved
    // (a teleport at the next step).
    void moveKinematic(glm::vec3 worldPosition, glm::quat worldRotation);

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    friend class PhysicsWorld;
    friend class WheelCollider;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    std::uint32_t constraints_ = kFreezeNone;
    bool customCenterOfMass_ = false;
    glm::vec3 centerOfMass_{0.0f};
    // Velocities kept while the body is out of the world.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    std::unique_ptr<physics_detail::BodyRuntime> runtime_;
};

} // namespace engine
