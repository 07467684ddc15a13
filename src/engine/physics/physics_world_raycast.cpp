/*
 * Casts a ray into the Bullet world and reports the nearest collider that passes a layer mask and
 * a trigger setting. The cast checks its input, refreshes stale bounds and hands Bullet a callback
 * that filters twice: whole objects by their tag, then the single children of a body's compound.
 * It sees the poses Bullet holds, so transforms moved by code count only after syncTransforms or
 * another synchronize.
 */
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/object_tag.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Caps the length so that an infinite maxDistance still gives a finite end point.
constexpr float kLongestRay = 100000.0f;

using physics_detail::ObjectTag;
using physics_detail::tagOf;

bool inMask(std::uint32_t mask, int layer) {
    // The & 31 keeps the shift within the mask's 32 bits. Mask 8 with layer 3 gives 8 >> 3 = 1, a
    // match.
    return ((mask >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

class QueryRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    QueryRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!tag) {
            return false;
        }
        // A body's children are tested one by one in addSingleResult.
        return tag->isBody || ((hitTriggers_ || !tag->isTrigger) && inMask(layerMask_, tag->layer));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ObjectTag* tag = tagOf(result.m_collisionObject);
        // For a compound, Bullet passes the child's index in m_triangleIndex.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = tag ? tag->colliderAt(child) : nullptr;
        if (!collider || (tag->isBody && !inMask(layerMask_, collider->gameObject().layer()))) {
            // Returning the unchanged fraction rejects this hit and lets the ray go on to what
            // lies behind.
            return m_closestHitFraction;
        }
        hitCollider = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    Collider* hitCollider = nullptr;

private:
    std::uint32_t layerMask_;
    bool hitTriggers_;
};

} // namespace

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // The negated comparison also catches NaN, and one infinite or NaN coordinate spoils the whole
    // sum.
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(origin.x + origin.y + origin.z)) {
        log::warning("Ray cast needs a finite origin and a direction that is not zero");
        return false;
    }
    const float distance = std::min(maxDistance, kLongestRay);
    // Zero, negative and NaN distances end here, with hit left untouched.
    if (!(distance > 0.0f)) {
        return false;
    }
    if (aabbsStale_) {
        bullet_->dynamics().updateAabbs();
        aabbsStale_ = false;
    }
    const glm::vec3 unit = direction / length;
    const btVector3 from = physics_detail::toBullet(origin);
    const btVector3 to = physics_detail::toBullet(origin + unit * distance);
    QueryRayCallback callback(from, to, layerMask, triggers == QueryTriggers::Collide);
    bullet_->dynamics().rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hitCollider) {
        return false;
    }
    hit.point = physics_detail::toGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(physics_detail::toGlm(callback.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the ray: 0.25 of 40 is 10.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.collider = Ref<Collider>(callback.hitCollider);
    hit.rigidbody = Ref<Rigidbody>(callback.hitCollider->attachedRigidbody());
    return true;
}

void PhysicsWorld::syncTransforms() {
    synchronize();
    // Taken after the sync, so the next one starts from changes made later than this.
    syncedAt_ = Transform::currentStamp();
}

} // namespace engine
