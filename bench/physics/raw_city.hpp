#pragma once
// The benchmark city built and stepped with Bullet calls only, as a game without our layer would:
// static rigid bodies, compound chassis, Bullet's default vehicle ray caster.
#include "physics/city_layout.hpp"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace physics_bench {

class RawCity {
public:
    RawCity(const CityLayout& layout, bool substeps);
    RawCity(const RawCity&) = delete;
    RawCity& operator=(const RawCity&) = delete;
    ~RawCity();
    void step();
    float meanSpeed() const;

private:
    struct Car;
    class SubstepAction;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<btScalar> groundVertices_;
    std::vector<int> groundIndices_;
    std::unique_ptr<btTriangleIndexVertexArray> groundArrays_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::vector<std::unique_ptr<Car>> cars_;
    bool substeps_;
};

} // namespace physics_bench
