#pragma once
// The Bullet content of a running engine scene, rebuilt with plain Bullet calls and stepped the way a
// game without our layer would step it: the same shapes at the same poses and scales, the same masses,
// the same choices our physics layer makes about Bullet (the broadphase's motion prediction, static
// colliders asleep, bodies never asleep, triggers as objects without contact response that follow
// their bodies, one compound per body, the layer matrix and "a body on one side" as the pair filter,
// the wheels on a btRaycastVehicle whose rays skip triggers and the chassis, sub-stepped like ours on one set
// of rays and one placing of the wheels per step). The ambient cars' kinematic bodies drive their lanes
// themselves (RawLaneCars), timed with the step; other kinematic bodies move the way their objects went.
// What it leaves out is our layer: components, transforms, the scene-to-Bullet synchronisation and the
// contact callbacks, and the traffic's driver model.
#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "raw_lane_cars.hpp"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace game_bench {

class RawBulletCity {
public:
    // Mirrors every enabled collider, body and wheel of `engine`'s scene as it stands now. The wheels of
    // the bodies of `substeppedCars` get the car AI's sub-steps (12 below 5 m/s, else 15).
    RawBulletCity(engine::Engine& engine, const std::vector<const engine::GameObject*>& substeppedCars);
    RawBulletCity(const RawBulletCity&) = delete;
    RawBulletCity& operator=(const RawBulletCity&) = delete;
    ~RawBulletCity();

    // The ambient cars `seconds` further along their lanes, the other kinematic bodies `along` (0 to 1)
    // the way their objects went between the last two follow() calls, one fixed step of `seconds`, then
    // the attached triggers follow their bodies.
    void step(float seconds, float along);

    // Puts every moving body back where the scene's is, at its velocity, and gives every wheel the
    // scene's torque, brake and steering: the two worlds drift apart over thousands of steps (a car
    // that crashed in one drives on in the other), and work compared must start from the same state.
    // Also notes where the kinematic bodies' objects are and where the ambient cars drive, so the next
    // steps move them as the scene did.
    void follow();

    int objectCount() const;
    // Bullet's tallies as the last step left them, as the game's world reports its own.
    engine::PhysicsWorld::BulletCounts bulletCounts() const;
    // Ambient cars whose bodies drive their lanes.
    int laneCarCount() const { return static_cast<int>(laneCars_.size()); }

private:
    class Filter;
    class Raycaster;
    class SubsteppedVehicle;
    struct Info {
        int layer = 0;
        bool hasBody = false;
        const void* body = nullptr; // pieces of one body never meet
    };
    struct Attached {
        btCollisionObject* object;
        btRigidBody* body;
        btTransform local; // in the body's frame
    };

    std::unique_ptr<Filter> filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<Raycaster>> raycasters_;
    std::vector<std::unique_ptr<SubsteppedVehicle>> vehicles_;
    std::vector<Attached> attached_;
    struct Kinematic {
        btRigidBody* body;
        engine::Ref<engine::GameObject> object;
        btTransform from; // the object's pose at the follow() before last
        btTransform to;   // and at the last one
    };
    std::vector<Kinematic> kinematic_;
    RawLaneCars laneCars_;
    struct Moving {
        btRigidBody* body;
        engine::Ref<engine::Rigidbody> source;
    };
    std::vector<Moving> moving_;
    struct Wheel {
        btRaycastVehicle* vehicle;
        int index;
        engine::Ref<engine::WheelCollider> source;
    };
    std::vector<Wheel> wheels_;
    std::vector<std::unique_ptr<Info>> infos_;
};

} // namespace game_bench
