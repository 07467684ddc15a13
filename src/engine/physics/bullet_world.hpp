#pragma once
// Bullet's world and the parts it is made of, with our pair filter: layers from the collision matrix,
// a body needed on at least one side, pieces of one body kept apart.
#include "engine/physics/collision_matrix.hpp"

#include <btBulletDynamicsCommon.h>
#include <memory>

namespace engine::physics_detail {

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const CollisionMatrix& matrix) : matrix_(&matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const CollisionMatrix* matrix_;
};

class BulletWorld {
public:
    explicit BulletWorld(const CollisionMatrix& matrix);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
    ~BulletWorld();

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

private:
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

} // namespace engine::physics_detail
