#pragma once
// The unit primitives on the GPU, one vertex array per shape, with the per-instance attributes
// (model matrix, colour, surface parameters) read from whichever instance buffer a draw binds.
#include "engine/render/gl_resource.hpp"
#include "engine/render/primitive_mesh.hpp"

#include <array>
#include <glm/glm.hpp>

namespace engine::render {

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 surface; // x: 1 for a facade, y: 1 for a small prop that fades out with distance
};

class ShapeMeshes {
public:
    // Needs a current GL 3.3 core context.
    ShapeMeshes();

    // Binds the shape's vertex array with its instance attributes read from `instances`.
    void bind(PrimitiveShape shape, GLuint instances) const;
    GLsizei indexCount(PrimitiveShape shape) const { return shapes_[index(shape)].indexCount; }
    long long trianglesOf(PrimitiveShape shape) const { return indexCount(shape) / 3; }

private:
    static std::size_t index(PrimitiveShape shape) { return static_cast<std::size_t>(shape); }
    struct Shape {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    std::array<Shape, static_cast<std::size_t>(PrimitiveShape::Count)> shapes_;
};

} // namespace engine::render
