#pragma once
// Axis-aligned bounds and the six planes of a camera's view volume, for culling what a camera cannot see.
#include <array>
#include <glm/glm.hpp>

namespace engine::render {

struct Bounds {
    glm::vec3 low{1e30f};
    glm::vec3 high{-1e30f};

    bool empty() const { return low.x > high.x; }
    void grow(const Bounds& other);
    glm::vec3 centre() const { return (low + high) * 0.5f; }
};

// The world bounds of a box of half size `halfExtent` (in its own space) placed by `model`.
Bounds boundsOf(const glm::mat4& model, glm::vec3 halfExtent);

class Frustum {
public:
    // The view volume of a projection * view matrix (OpenGL clip space).
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the bounds lie wholly outside one plane.
    bool intersects(const Bounds& bounds) const;

private:
    std::array<glm::vec4, 6> planes_; // inside where dot(plane.xyz, p) + plane.w >= 0
};

} // namespace engine::render
