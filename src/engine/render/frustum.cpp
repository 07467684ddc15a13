/*
 * Culls by plane tests: boundsOf gives a placed box its world bounds, and a Frustum built from the
 * camera's matrix rejects bounds that lie outside one of its planes.
 */
#include "engine/render/frustum.hpp"

namespace engine::render {

// A default Bounds has low above high, so growing it yields the other unchanged.
void Bounds::grow(const Bounds& other) {
    low = glm::min(low, other.low);
    high = glm::max(high, other.high);
}

Bounds boundsOf(const glm::mat4& model, glm::vec3 halfExtent) {
    // The box's extent along each world axis is the sum of its scaled axes' absolute components.
    const glm::vec3 centre(model[3]);
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        extent += glm::abs(glm::vec3(model[axis])) * halfExtent[axis];
    }
    return {centre - extent, centre + extent};
}

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when x, y and z lie between -w and w in clip space, so row3 plus or minus
    // another row gives a plane.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : planes_) {
        plane /= glm::length(glm::vec3(plane));
    }
}

bool Frustum::intersects(const Bounds& bounds) const {
    for (const glm::vec4& plane : planes_) {
        // The corner farthest along the plane's normal.
        const glm::vec3 corner(plane.x >= 0.0f ? bounds.high.x : bounds.low.x,
                               plane.y >= 0.0f ? bounds.high.y : bounds.low.y,
                               plane.z >= 0.0f ? bounds.high.z : bounds.low.z);
        // Even the farthest corner is behind, so the whole box is. Bounds near a frustum corner
        // can pass though unseen.
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine::render
