#pragma once
// The unit shapes every scene mesh is drawn from: a box of side 1, a cylinder and a capsule of
// diameter 1 and height 2, a sphere of diameter 1, and a 10 x 10 plane.
// Each is centred on its origin, y up.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
enum class MeshShape;
}

namespace engine::render {

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane, Count };

// The primitive a MeshRenderer's shape is drawn with.
PrimitiveShape primitiveOf(MeshShape shape);

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned> indices;
};

// Round shapes come in two tessellations: full for what the camera sees near, coarse for shadows and
// distant props, where the difference is below a pixel.
enum class Detail { Full, Coarse };

MeshData buildPrimitive(PrimitiveShape shape, Detail detail = Detail::Full);
// Half the size of the shape's bounding box in its own space.
glm::vec3 halfExtentOf(PrimitiveShape shape);

} // namespace engine::render
