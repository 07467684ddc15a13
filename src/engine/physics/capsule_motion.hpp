#pragma once
// Moving an upright capsule through the world with sweep tests: up by the step height, across with
// sliding along what it meets, down onto the ground; penetrations are pushed out before and after.
// Used by CharacterController; it reads the world and moves nothing itself.
#include "engine/physics/collision_matrix.hpp"

#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine::physics_detail {

struct CapsuleMotionSettings {
    float slopeLimitDegrees = 45.0f;
    float stepOffset = 0.3f; // m
    float skinWidth = 0.02f; // m
    float halfHeight = 1.0f; // m, from the centre to the bottom of the capsule
};

struct CapsuleMotionResult {
    glm::vec3 position{0.0f}; // new capsule centre
    std::uint32_t flags = 0;  // CollisionFlags bits
    bool grounded = false;
};

class CapsuleMotion {
public:
    // `self` is the capsule's own collision object (its shape is swept); it is skipped by every query.
    CapsuleMotion(btCollisionWorld& world, btCollisionObject& self, const CollisionMatrix& matrix,
                  const CapsuleMotionSettings& settings);

    CapsuleMotionResult move(glm::vec3 centre, glm::vec3 displacement, bool wasGrounded);

private:
    struct SweepHit {
        bool hit = false;
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
    };

    // One try: up by `step` (and the move's rise), across, down by the step taken and the move's fall.
    CapsuleMotionResult attempt(glm::vec3 start, glm::vec3 displacement, float step) const;
    SweepHit sweep(glm::vec3 from, glm::vec3 delta) const;
    // Whether the surface just beyond `point` (seen from `centre`) is flat enough to stand on: tells the
    // edge of a step from a steep slope.
    bool walkableBeyond(glm::vec3 point, glm::vec3 centre) const;
    glm::vec3 slide(glm::vec3 position, glm::vec3 motion, std::uint32_t& flags) const;
    glm::vec3 depenetrate(glm::vec3 position) const;
    bool walkable(glm::vec3 normal) const { return normal.y >= minWalkableY_; }

    btCollisionWorld* world_;
    btCollisionObject* self_;
    const CollisionMatrix* matrix_;
    CapsuleMotionSettings settings_;
    float minWalkableY_;
};

} // namespace engine::physics_detail
