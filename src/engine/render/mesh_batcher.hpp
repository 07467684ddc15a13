#pragma once
// A set of primitive instances drawn with one instanced draw call per shape. The lists go to the GPU
// only after they changed, so a batch of meshes that stand still is uploaded once and then only drawn.
#include "engine/render/gl_resource.hpp"
#include "engine/render/shape_meshes.hpp"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

struct DrawCounts {
    int drawCalls = 0;
    long long triangles = 0;
};

// How a batch is drawn: in which tessellation, and whether its Plane instances are left out.
struct DrawPass {
    Detail detail = Detail::Full;
    bool planes = true;
};

class MeshBatcher {
public:
    void clear();
    void add(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& colour);
    bool empty() const;
    // Triangles of every instance, as a draw would count them.
    long long triangles(const ShapeMeshes& shapes) const;
    // Draws every instance with the program the caller has bound (needs a current GL context).
    void draw(const ShapeMeshes& shapes, DrawCounts& counts, DrawPass pass = {});

private:
    struct ShapeList {
        std::vector<MeshInstance> instances;
        GlBuffer buffer;
        std::size_t capacity = 0; // instances the buffer holds
    };
    std::array<ShapeList, static_cast<std::size_t>(PrimitiveShape::Count)> lists_;
    bool changed_ = true;
};

} // namespace engine::render
