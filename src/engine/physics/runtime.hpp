#pragma once
// The Bullet side of enabled physics components. A component has a runtime exactly while it is in the
// world; its fields (the settings) live in the component itself.
#include "engine/core/handle.hpp"
#include "engine/physics/object_tag.hpp"
#include "engine/physics/vehicle.hpp"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Rigidbody;
}

namespace engine::physics_detail {

struct ColliderRuntime {
    enum class Placement {
        None,       // waiting for a place (no shape in Bullet)
        Compound,   // a child of `body`'s compound shape
        Standalone, // a collision object of its own; attached to `body` when set
    };

    ColliderRuntime() = default;
    ColliderRuntime(const ColliderRuntime&) = delete;
    ColliderRuntime& operator=(const ColliderRuntime&) = delete;
    ~ColliderRuntime() { removeObject(); }

    void removeObject() {
        if (world && object) {
            world->removeCollisionObject(object.get());
        }
        world = nullptr;
        object.reset();
    }

    ObjectTag tag;
    Placement placement = Placement::None;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> replacement; // the next shape of a compound child, see rebuildBody
    std::unique_ptr<btCollisionObject> object;
    btCollisionWorld* world = nullptr; // holds `object`
    Ref<Rigidbody> body;
    glm::vec3 shapeScale{1.0f};
    std::uint64_t stamp = 0;
    bool pending = false;
    bool warnedMeshUnderBody = false;
};

struct BodyRuntime {
    BodyRuntime() = default;
    BodyRuntime(const BodyRuntime&) = delete;
    BodyRuntime& operator=(const BodyRuntime&) = delete;
    ~BodyRuntime() {
        vehicle.reset();
        if (world && body) {
            world->removeRigidBody(body.get());
        }
    }

    ObjectTag tag;
    btEmptyShape emptyShape;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    btDiscreteDynamicsWorld* world = nullptr; // holds `body`
    glm::vec3 centerOfMass{0.0f};             // in use, body axes
    glm::vec3 shapeScale{1.0f};
    std::uint64_t stamp = 0;
    std::uint32_t comVersion = 0;
    std::unique_ptr<Vehicle> vehicle;
    // Where moveKinematic's pose waits for the sync among the world's handed poses: slot handedSlot, while
    // handedRound is the world's current round.
    std::uint64_t handedRound = 0;
    std::size_t handedSlot = 0;
};

struct WheelRuntime {
    Ref<Rigidbody> body;
    int index = -1; // in the body's vehicle
    std::uint64_t stamp = 0;
    std::uint32_t comVersion = 0;
    glm::vec3 connection{0.0f}; // wheel centre in the chassis (centre of mass) frame
    bool pending = false;
    float rpm = 0.0f;
};

} // namespace engine::physics_detail
