#pragma once
// What the physics world knows of each Bullet collision object, reached through its user pointer:
// what it stands for and the facts the pair filter and the queries need.
#include "engine/core/handle.hpp"

#include <cstdint>
#include <vector>

class btCollisionObject;

namespace engine {
class Collider;
}

namespace engine::physics_detail {

struct ObjectTag {
    int layer = 0;
    // Bodies, colliders attached to one and character controllers: they report contacts with static
    // colliders.
    bool hasBody = false;
    bool isTrigger = false;
    // Character controllers: no body, yet they meet triggers (and bodies meet them).
    bool isController = false;
    // Nonzero for the pieces of one body (its shape and its attached triggers): they never touch each other.
    std::uint32_t bodyGroup = 0;
    // A body's shape: children[i] is compound child i. Otherwise `collider` is the one collider.
    bool isBody = false;
    Ref<Collider> collider;
    std::vector<Ref<Collider>> children;

    // The collider a contact or ray hit on this object belongs to (`childIndex` for bodies), or nullptr.
    Collider* colliderAt(int childIndex) const;
};

const ObjectTag* tagOf(const btCollisionObject* object);

// The body group of the body with this handle: its slot index, unique among live entities, never 0.
inline std::uint32_t bodyGroupOf(HandleId body) {
    return body.index + 1;
}

} // namespace engine::physics_detail
