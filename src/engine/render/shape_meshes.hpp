#pragma once
// The unit primitives on the GPU, one vertex array per shape, with the per-instance attributes
// (model matrix, colour) read from whichever instance buffer a draw binds, and their vertices on the CPU
// for batches baked into the world.
#include "engine/render/gl_resource.hpp"
#include "engine/render/primitive_mesh.hpp"

#include <array>
#include <glm/glm.hpp>

namespace engine::render {

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
};

class ShapeMeshes {
public:
    // Needs a current GL 3.3 core context.
    ShapeMeshes();

    // Binds the shape's vertex array with its instance attributes read from `instances`.
    void bind(PrimitiveShape shape, Detail detail, GLuint instances) const;
    GLsizei indexCount(PrimitiveShape shape, Detail detail = Detail::Full) const {
        return shapes_[index(shape, detail)].indexCount;
    }
    const MeshData& mesh(PrimitiveShape shape, Detail detail) const {
        return shapes_[index(shape, detail)].mesh;
    }
    long long trianglesOf(PrimitiveShape shape, Detail detail = Detail::Full) const {
        return indexCount(shape, detail) / 3;
    }

private:
    static constexpr std::size_t kShapes = static_cast<std::size_t>(PrimitiveShape::Count);
    static std::size_t index(PrimitiveShape shape, Detail detail) {
        return static_cast<std::size_t>(shape) + (detail == Detail::Coarse ? kShapes : 0);
    }
    struct Shape {
        MeshData mesh;
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    std::array<Shape, 2 * kShapes> shapes_;
};

} // namespace engine::render
