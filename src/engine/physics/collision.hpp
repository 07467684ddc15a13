#pragma once
// What a collision callback receives: the other collider, its body and object, and the contact points.
// Seen from the receiving side: normals point from the other collider toward this one.
#include "engine/core/handle.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world, on the other collider's surface
    glm::vec3 normal{0.0f};  // unit, from the other collider toward this one
    glm::vec3 impulse{0.0f}; // N·s along the normal, the push this side received during the step
    float separation = 0.0f; // metres; negative while the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Ref<Collider> collider;             // the other collider
    Ref<Rigidbody> rigidbody;           // the other collider's body, empty for static colliders
    Ref<GameObject> gameObject;         // the other body's object, else the other collider's object
    std::vector<ContactPoint> contacts; // at least one on enter and stay; empty on exit
    glm::vec3 impulse{0.0f};            // sum of the contacts' impulses, N·s
};

} // namespace engine
