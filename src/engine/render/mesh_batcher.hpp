#pragma once
// Draws many copies of the unit primitives with one instanced draw call per shape and pass, lit by one
// sun with fog. The caller fills the instance lists each frame; the buffers are reused, so a steady
// frame allocates nothing.
#include "engine/render/gl_resource.hpp"
#include "engine/render/primitive_mesh.hpp"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
};

struct Lighting {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.3f)); // light travels along it
    glm::vec3 fogColour{0.72f, 0.80f, 0.90f};
    float fogStart = 60.0f; // metres from the camera
    float fogEnd = 260.0f;
    float ambient = 0.45f;
};

struct DrawCounts {
    int drawCalls = 0;
    long long triangles = 0;
};

class MeshBatcher {
public:
    // Needs a current GL 3.3 core context.
    MeshBatcher();

    void clear();
    void add(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& colour);
    // Draws every instance; `flat` skips lighting (outlines, markers).
    void draw(const glm::mat4& view, const glm::mat4& projection, glm::vec3 cameraPosition,
              const Lighting& lighting, bool flat, DrawCounts& counts);

private:
    struct ShapeBuffers {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GlBuffer instances;
        GLsizei indexCount = 0;
        std::size_t instanceCapacity = 0;
    };
    static constexpr std::size_t kShapes = static_cast<std::size_t>(PrimitiveShape::Count);

    GlProgram program_;
    std::array<ShapeBuffers, kShapes> shapes_;
    std::array<std::vector<MeshInstance>, kShapes> instances_;
};

} // namespace engine::render
