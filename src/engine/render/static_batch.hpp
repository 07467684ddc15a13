#pragma once
// Meshes that stand still, baked into one world-space vertex and index buffer and drawn with one plain
// draw call per pass. The software renderer runs its vertex pipeline once per instance of an instanced
// draw, at a large fixed cost each, so a chunk of thousands of small instances draws far cheaper baked.
// The bake happens at the first draw after the batch changed; a chunk that did not change is only drawn.
// It bakes each vertex's light too: what the sky and the sun give it, before their shadows, with the
// ambient occlusion at the foot of boxes standing on the ground (walls, kerbs).
#include "engine/render/gl_resource.hpp"
#include "engine/render/mesh_batcher.hpp"
#include "engine/render/mesh_shaders.hpp"
#include "engine/render/shape_meshes.hpp"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine::render {

struct BakedVertex {
    glm::vec3 position; // in the world
    glm::vec3 normal;   // in the world, unit
    glm::vec4 colour;
    glm::vec2 facade; // on a wall, metres along it and up it from the box's corner
    glm::vec4 light;  // rgb: the sky's, a: the share of the sun's (LightTerms), occlusion included
    float occlusion;  // of the sky's light, the share that reaches it (less at the foot of a wall)
};

// Which of a box's faces a batch holds: a building's walls carry the facade's windows, while its roof and
// floor are plain and can be drawn by the cheaper program.
enum class BoxFaces : std::uint8_t { All, Walls, Caps };

class StaticBatch {
public:
    void clear();
    // `onTheGround`: the mesh stands on a ground surface, so an upright box gets the occlusion at its foot.
    // `faces` applies to boxes only.
    void add(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& colour, bool onTheGround = false,
             BoxFaces faces = BoxFaces::All);
    bool empty() const;
    // Puts each shape's meshes in order of height, highest first (their draw order).
    void sortHighestFirst();
    // Triangles of every mesh in full detail, as a draw of the full detail counts them.
    long long triangles(const ShapeMeshes& shapes) const;
    struct Draw {
        StaticBatch* batch;
        DrawPass pass;
    };
    // Draws the batches in order with the program the caller has bound (needs a current GL context): bakes
    // the ones that changed, then times the draws as one run (drawing_time.hpp), since the clock costs more
    // than the vertex-array binds between them.
    static void drawRun(std::span<const Draw> run, const ShapeMeshes& shapes, const Lighting& lighting,
                        DrawCounts& counts);

private:
    void submit(DrawCounts& counts, DrawPass pass) const;
    struct Item {
        glm::mat4 model;
        glm::vec4 colour;
        bool onTheGround;
        BoxFaces faces;
    };
    void bake(const ShapeMeshes& shapes, const Lighting& lighting);

    std::array<std::vector<Item>, static_cast<std::size_t>(PrimitiveShape::Count)> lists_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    // The index buffer holds [full round shapes and boxes][planes][coarse ones][planes again], so each
    // pass's choice of detail and planes is one contiguous range.
    GLsizei fullIndices_ = 0;
    GLsizei planeIndices_ = 0;
    GLsizei coarseIndices_ = 0;
    bool changed_ = true;
};

} // namespace engine::render
