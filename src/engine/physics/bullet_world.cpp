#include "engine/physics/bullet_world.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/object_tag.hpp"

namespace engine::physics_detail {

const ObjectTag* tagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

Collider* ObjectTag::colliderAt(int childIndex) const {
    if (!isBody) {
        return collider.get();
    }
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= children.size()) {
        return nullptr;
    }
    return children[static_cast<std::size_t>(childIndex)].get();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectTag* a = tagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTag* b = tagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) {
        return false;
    }
    if (!a->hasBody && !b->hasBody) {
        const bool controllerInTrigger =
            (a->isController && b->isTrigger) || (b->isController && a->isTrigger);
        if (!controllerInTrigger) {
            return false;
        }
    }
    if (a->bodyGroup != 0 && a->bodyGroup == b->bodyGroup) {
        return false;
    }
    return matrix_->collides(a->layer, b->layer);
}

BulletWorld::BulletWorld(const CollisionMatrix& matrix)
    : filter_(matrix), configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    // Moving leaves grow ahead along their last motion, so a steadily moving body refits its leaf every
    // few steps instead of every step: a city of 1000 moving cars steps in half the time.
    broadphase_->m_prediction = 2.0f;
    // Static colliders sleep; we update their bounds ourselves when they are moved.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

} // namespace engine::physics_detail
