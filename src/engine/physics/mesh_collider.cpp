/*
 * Turns a mesh's vertices and indices into a Bullet triangle shape. setMesh stores both arrays
 * unchecked and calls shapeChanged. createShape does the checking, then builds a MeshShape over
 * its own scaled copy, so the collider's arrays can change without disturbing a live shape.
 */
#include "engine/physics/mesh_collider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {
namespace {

// The triangle arrays, scaled, owned next to the shape that reads them.
struct MeshArrays {
    // Bullet keeps the raw pointers registered here, so neither vector may be resized or
    // reassigned afterwards.
    MeshArrays(const std::vector<glm::vec3>& sourceVertices, const std::vector<std::uint32_t>& sourceIndices,
               glm::vec3 scale) {
        vertices.reserve(sourceVertices.size() * 3);
        for (const glm::vec3& v : sourceVertices) {
            vertices.push_back(v.x * scale.x);
            vertices.push_back(v.y * scale.y);
            vertices.push_back(v.z * scale.z);
        }
        indices.assign(sourceIndices.begin(), sourceIndices.end());
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
        mesh.m_numVertices = static_cast<int>(sourceVertices.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
        // The type must agree with btScalar, which is float in Bullet's single-precision build,
        // and with the stride above.
        mesh.m_vertexType = PHY_FLOAT;
        arrays.addIndexedMesh(mesh, PHY_INTEGER);
    }

    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray arrays;
};

// The base order matters: MeshArrays is built first, so its data is ready when the Bullet base
// builds its tree, and destroyed last.
class MeshShape final : private MeshArrays, public btBvhTriangleMeshShape {
public:
    MeshShape(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
              glm::vec3 scale)
        : MeshArrays(vertices, indices, scale), btBvhTriangleMeshShape(&arrays, true) {}
};

} // namespace

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(glm::vec3 scale) const {
    const std::string where = "MeshCollider on \"" + gameObject().name() + "\"";
    // Seven indices leave a remainder of 1 and are refused, as is an empty mesh.
    if (indices_.empty() || indices_.size() % 3 != 0) {
        log::error(where + " needs three indices per triangle; it has " + std::to_string(indices_.size()));
        return nullptr;
    }
    // Bullet does not check indices itself. With 4 vertices, index 3 passes and 4 is refused.
    for (std::uint32_t index : indices_) {
        if (index >= vertices_.size()) {
            log::error(where + " has index " + std::to_string(index) + " past its " +
                       std::to_string(vertices_.size()) + " vertices");
            return nullptr;
        }
    }
    return std::make_unique<MeshShape>(vertices_, indices_, scale);
}

// Zero at any scale: a mesh cannot join a body, so it has no volume to contribute.
float MeshCollider::volume(glm::vec3) const {
    return 0.0f;
}

} // namespace engine
