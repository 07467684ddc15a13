#pragma once
// The result of a ray cast: the first collider along the ray.
#include "engine/core/handle.hpp"

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};  // world
    glm::vec3 normal{0.0f}; // unit surface normal at the point
    float distance = 0.0f;  // metres from the ray's origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody; // the collider's body, empty for static colliders
};

// Whether ray casts stop at trigger volumes.
enum class QueryTriggers { Ignore, Collide };

} // namespace engine
