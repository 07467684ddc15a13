/*
 * Moves an upright capsule by convex sweeps through a Bullet world and tells where it ends, what
 * it touched and whether it stands on walkable ground. move() first pushes the start out of
 * overlaps, then tries the move with a step up and, if that does not end grounded, again from the
 * same start without one. Each try rises, slides across and comes back down. All queries share one
 * filter, blocks(), and sweep the shape of the capsule's own collision object, whose transform is
 * changed only while overlaps are resolved.
 */
#include "engine/physics/capsule_motion.hpp"

#include "engine/physics/bullet_math.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/object_tag.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::physics_detail {
namespace {

// Each pass deals with one surface, so motion still left after the fourth hit is dropped.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// Metres. Shorter moves count as none, which keeps divisions by length and the normalised sweep
// direction away from zero.
constexpr float kTinyMove = 1.0e-6f;

// The capsule itself, untagged objects, triggers and objects without contact response do not
// block; for the rest the matrix decides from both layers.
bool blocks(const btCollisionObject* self, const CollisionMatrix& matrix, const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectTag* tag = tagOf(object);
    const ObjectTag* own = tagOf(self);
    if (object == self || !tag || !own || tag->isTrigger || !object->hasContactResponse()) {
        return false;
    }
    return matrix.collides(own->layer, tag->layer);
}

// Keeps the closest hit that opposes the motion. The two ends must differ, because the direction
// between them is normalised; sweep() returns early on tiny moves for that reason.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject& self,
                  const CollisionMatrix& matrix)
        : ClosestConvexResultCallback(from, to), self_(&self), matrix_(&matrix),
          direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(self_, *matrix_, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // The direction is in world space, so a normal given in the hit object's space is rotated
        // before the two are compared.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces we move along or away from do not stop us (the floor under a sideways move).
        if (normal.dot(direction_) > -1.0e-3f) {
            // Returning the unchanged fraction ignores this hit and lets farther ones count. For a
            // move along (1, 0, 0), a floor normal (0, 1, 0) gives a dot product of 0 and is
            // skipped, while a wall normal (-1, 0, 0) gives -1 and is kept.
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    const CollisionMatrix* matrix_;
    btVector3 direction_;
};

class ProbeRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    ProbeRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& self,
                     const CollisionMatrix& matrix)
        : ClosestRayResultCallback(from, to), self_(&self), matrix_(&matrix) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(self_, *matrix_, proxy); }

private:
    const btCollisionObject* self_;
    const CollisionMatrix* matrix_;
};

// Keeps the deepest overlap of one contact test and the direction that leads the capsule out of
// it. Distances are negative while shapes overlap, so without an overlap deepest stays 0.
class PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject& self, const CollisionMatrix& matrix)
        : self_(&self), matrix_(&matrix) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(self_, *matrix_, proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < deepest) {
            deepest = point.getDistance();
            // The normal points from object 1 toward object 0.
            const bool selfFirst = wrapper0->getCollisionObject() == self_;
            // The capsule can be either object of the pair, so the normal is flipped when it comes
            // second; push then leads away from the other object.
            push = toGlm(selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        }
        return 0.0f;
    }

    float deepest = 0.0f;
    glm::vec3 push{0.0f};

private:
    const btCollisionObject* self_;
    const CollisionMatrix* matrix_;
};

} // namespace

// The cosine of the slope limit is the smallest upward part a walkable unit normal may have: about
// 0.7071 for 45 degrees. The small amount taken off lets a slope exactly at the limit pass despite
// rounding. World, object and matrix are kept by pointer and must outlive this object.
CapsuleMotion::CapsuleMotion(btCollisionWorld& world, btCollisionObject& self, const CollisionMatrix& matrix,
                             const CapsuleMotionSettings& settings)
    : world_(&world), self_(&self), matrix_(&matrix), settings_(settings),
      minWalkableY_(std::cos(glm::radians(std::clamp(settings.slopeLimitDegrees, 0.0f, 90.0f))) - 1.0e-4f) {}

// Turns Bullet's hit fraction into metres along delta: a fraction of 0.25 on a 2 m move gives a
// distance of 0.5. A tiny move reports no hit, even when the capsule already touches something.
CapsuleMotion::SweepHit CapsuleMotion::sweep(glm::vec3 from, glm::vec3 delta) const {
    const float length = glm::length(delta);
    if (length < kTinyMove) {
        return {};
    }
    const btTransform start(btQuaternion::getIdentity(), toBullet(from));
    const btTransform end(btQuaternion::getIdentity(), toBullet(from + delta));
    SweepCallback callback(start.getOrigin(), end.getOrigin(), *self_, *matrix_);
    // The cast is unchecked, so the object's shape must be convex.
    world_->convexSweepTest(static_cast<const btConvexShape*>(self_->getCollisionShape()), start, end,
                            callback);
    if (!callback.hasHit()) {
        return {};
    }
    return {true, callback.m_closestHitFraction * length, glm::normalize(toGlm(callback.m_hitNormalWorld)),
            toGlm(callback.m_hitPointWorld)};
}

// Casts a short ray down, 2 cm farther out than the point, from 5 cm above it to 5 cm below. Past
// the edge of a step it lands on the flat top; on a steep slope it meets the slope and the answer
// is false.
bool CapsuleMotion::walkableBeyond(glm::vec3 point, glm::vec3 centre) const {
    constexpr float kReach = 0.02f;
    constexpr float kAbove = 0.05f;
    glm::vec2 outward(point.x - centre.x, point.z - centre.z);
    const float length = glm::length(outward);
    if (length < kTinyMove) {
        // A point straight below the centre gives no outward direction to probe in.
        return false;
    }
    outward *= kReach / length;
    const glm::vec3 probe(point.x + outward.x, point.y + kAbove, point.z + outward.y);
    const btVector3 from = toBullet(probe);
    const btVector3 to = toBullet(probe - glm::vec3(0.0f, 2.0f * kAbove, 0.0f));
    ProbeRayCallback callback(from, to, *self_, *matrix_);
    world_->rayTest(from, to, callback);
    return callback.hasHit() && walkable(glm::normalize(toGlm(callback.m_hitNormalWorld)));
}

// Each pass pushes the capsule out of its deepest overlap by that depth plus half a skin width:
// 0.03 deep with a 0.02 skin moves it 0.04. The object's transform stays at the last place tested,
// which may not be the returned position, so the caller has to set the final one.
glm::vec3 CapsuleMotion::depenetrate(glm::vec3 position) const {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        self_->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(position)));
        PenetrationCallback callback(*self_, *matrix_);
        world_->contactTest(self_, callback);
        if (callback.deepest > -1.0e-4f) {
            break;
        }
        position += callback.push * (-callback.deepest + 0.5f * settings_.skinWidth);
    }
    return position;
}

// Goes as far as the first surface, drops the part of the remaining motion that points into it and
// carries on with the rest. Bits are added to flags, so those set earlier by the caller survive.
glm::vec3 CapsuleMotion::slide(glm::vec3 position, glm::vec3 motion, std::uint32_t& flags) const {
    glm::vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < kTinyMove) {
            break;
        }
        const SweepHit hit = sweep(position, remaining);
        if (!hit.hit) {
            position += remaining;
            break;
        }
        // Stops one skin width short of the surface; a hit nearer than that would otherwise move
        // the capsule backwards.
        const float travel = std::max(0.0f, hit.distance - settings_.skinWidth);
        position += remaining * (travel / length);
        glm::vec3 left = remaining * (1.0f - travel / length);
        // With (0.5, 0, 0.5) left and a wall normal of (-1, 0, 0), the dot product is -0.5 and (0,
        // 0, 0.5) remains, which runs along the wall.
        left -= hit.normal * glm::dot(left, hit.normal);
        if (walkable(hit.normal)) {
            flags |= kCollidedBelow;
        } else {
            flags |= hit.normal.y < -0.7f ? kCollidedAbove : kCollidedSides;
            // Walls are slid along, never climbed.
            left.y = std::min(left.y, 0.0f);
        }
        remaining = left;
    }
    return position;
}

CapsuleMotionResult CapsuleMotion::move(glm::vec3 centre, glm::vec3 displacement, bool wasGrounded) {
    const glm::vec3 start = depenetrate(centre);
    const bool walking = glm::length(glm::vec2(displacement.x, displacement.z)) > kTinyMove;
    CapsuleMotionResult result;
    // A step up that does not end on the ground (a wall too high, a ledge) is not taken.
    if (wasGrounded && walking && settings_.stepOffset > 0.0f) {
        result = attempt(start, displacement, settings_.stepOffset);
    }
    // Also true when no step was tried. The second try begins again from start, so the position
    // and flags of a failed step are thrown away.
    if (!result.grounded) {
        result = attempt(start, displacement, 0.0f);
    }
    result.position = depenetrate(result.position);
    return result;
}

CapsuleMotionResult CapsuleMotion::attempt(glm::vec3 start, glm::vec3 displacement, float step) const {
    CapsuleMotionResult result;
    glm::vec3 position = start;
    const glm::vec3 across(displacement.x, 0.0f, displacement.z);
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);

    float raised = 0.0f;
    if (step + rise > 0.0f) {
        const SweepHit up = sweep(position, {0.0f, step + rise, 0.0f});
        raised = up.hit ? std::max(0.0f, up.distance - settings_.skinWidth) : step + rise;
        // A ceiling met only by the step up is not reported, since the caller asked for no upward
        // move.
        if (up.hit && rise > 0.0f) {
            result.flags |= kCollidedAbove;
        }
        position.y += raised;
    }
    // Only the step is taken back later, while the move's own rise stays: a step of 0.3 and a rise
    // of 0.1 with nothing overhead end 0.1 higher.
    const float stepped = std::min(raised, step);

    position = slide(position, across, result.flags);

    // Back down by the step taken, plus the fall, probing one skin width further for the ground.
    const float drop = stepped + fall;
    // The extra skin width finds ground the capsule hovers over by its usual gap; a move without
    // any drop would otherwise sweep nothing and lose its footing.
    const SweepHit down = sweep(position, {0.0f, -(drop + settings_.skinWidth), 0.0f});
    if (!down.hit) {
        position.y -= drop;
        result.position = position;
        return result;
    }
    const float descended = std::min(drop, std::max(0.0f, down.distance - settings_.skinWidth));
    position.y -= descended;
    // While stepping, the edge of a step no higher than the step offset carries the capsule too.
    const bool onStepEdge = step > 0.0f && down.point.y <= start.y - settings_.halfHeight + step &&
                            walkableBeyond(down.point, position);
    if (walkable(down.normal) || onStepEdge) {
        result.grounded = true;
        result.flags |= kCollidedBelow;
    } else {
        // Too steep to stand on: slide down along it.
        result.flags |= kCollidedSides;
        // The part of the drop not yet used, zero or negative: 0.1 descended out of 0.35 leaves
        // -0.25 to turn along the slope.
        glm::vec3 left(0.0f, descended - drop, 0.0f);
        left -= down.normal * glm::dot(left, down.normal);
        position = slide(position, left, result.flags);
    }
    result.position = position;
    return result;
}

} // namespace engine::physics_detail
