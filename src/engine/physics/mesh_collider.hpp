#pragma once
// A static triangle mesh (the city's ground and streets). Always static scenery: under a Rigidbody it is
// not part of the body (a warning says so) and only follows its object when moved from code.
// Building the collision tree costs about 1 µs per triangle, once per change of mesh or scale.
#include "engine/physics/collider.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class MeshCollider final : public Collider {
public:
    // Vertices in local space, metres, and three indices per triangle. Bad indices or a count that is not
    // a multiple of three leave the collider without a shape (with an error line).
    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    float volume(glm::vec3 scale) const override;
    bool canJoinBody() const override { return false; }

    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace engine
