#pragma once
// A walking capsule moved from code: move() sweeps it through the world, sliding along what it meets,
// climbing steps up to stepOffset and slopes up to slopeLimit, and never entering solid colliders.
// The capsule stands upright along the world's y axis whatever the object's rotation; it ignores scale.
// Bodies collide with it as with a kinematic body, triggers report it, rays hit it; it never joins a
// Rigidbody's shape. The object's position follows every move at once.
#include "engine/physics/collider.hpp"

#include <cstdint>

namespace engine {

// Bits returned by move(): where the capsule touched something during the move.
enum CollisionFlags : std::uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

class CharacterController final : public Collider {
public:
    // Metres. Default 0.5.
    float radius() const { return radius_; }
    void setRadius(float radius);
    // Total height, caps included, metres; at least twice the radius. Default 2.
    float height() const { return height_; }
    void setHeight(float height);
    // Steepest walkable ground, degrees from level. Default 45.
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // Highest step climbed while walking on the ground, metres. Default 0.3.
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float metres) { stepOffset_ = metres; }
    // Gap kept between the capsule and what it touches, metres. Default 0.02.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float metres) { skinWidth_ = metres; }

    // Moves by `displacement` (world, metres) now, sliding along surfaces; gives CollisionFlags bits.
    // Disabled or inactive controllers do not move (a warning says so).
    std::uint32_t move(glm::vec3 displacement);
    // Walks with `velocity` (m/s; its y is ignored) for the current step length (the frame's, or the
    // physics step's inside onPhysicsStep), falling under the world's gravity while not grounded.
    // Gives isGrounded().
    bool simpleMove(glm::vec3 velocity);
    // Whether the last move ended standing on walkable ground.
    bool isGrounded() const { return grounded_; }
    // The last move's displacement over the current step length (the frame's, or the physics step's
    // inside onPhysicsStep), m/s.
    glm::vec3 velocity() const { return velocity_; }

private:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    float volume(glm::vec3 scale) const override;
    bool canJoinBody() const override { return false; }
    bool isController() const override { return true; }

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.02f;
    bool grounded_ = false;
    float fallSpeed_ = 0.0f;
    glm::vec3 velocity_{0.0f};
};

} // namespace engine
