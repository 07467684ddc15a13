/*
 * Collects bake input as triangles and hashes it for cache keys. The add methods keep the arrays
 * in step: three indices and one area per triangle, with new indices offset by the vertices
 * already present. Shapes share no vertices with each other. Boxes are built from quads and also
 * recorded as volumes.
 */
#include "engine/nav/nav_geometry.hpp"

#include "engine/nav/byte_io.hpp"
#include "engine/nav/nav_format.hpp"

#include <DetourNavMesh.h>

namespace engine::nav {

void NavMeshGeometry::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, std::int8_t area) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    areas.push_back(area);
}

void NavMeshGeometry::addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, std::int8_t area) {
    // Read before the insert, so it is the index of corner a. With 4 vertices present, the
    // triangles are 4, 5, 6 and 4, 6, 7, split along the a-c diagonal.
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    areas.insert(areas.end(), {area, area});
}

// Corners b0 to b3 go round the bottom and t0 to t3 lie directly above them. A box adds 20
// vertices, 30 indices and 10 areas; it gets no bottom face, and the blocked volume covers the
// inside.
void NavMeshGeometry::addBox(glm::vec3 min, glm::vec3 max) {
    const glm::vec3 b0{min.x, min.y, min.z};
    const glm::vec3 b1{max.x, min.y, min.z};
    const glm::vec3 b2{max.x, min.y, max.z};
    const glm::vec3 b3{min.x, min.y, max.z};
    const glm::vec3 t0{min.x, max.y, min.z};
    const glm::vec3 t1{max.x, max.y, min.z};
    const glm::vec3 t2{max.x, max.y, max.z};
    const glm::vec3 t3{min.x, max.y, max.z};
    addQuad(b0, b1, t1, t0, kObstacleArea);
    addQuad(b1, b2, t2, t1, kObstacleArea);
    addQuad(b2, b3, t3, t2, kObstacleArea);
    addQuad(b3, b0, t0, t3, kObstacleArea);
    addQuad(t0, t1, t2, t3, kObstacleArea);
    blockedBoxes.push_back({min, max});
}

// Anything new that affects a bake must be hashed here too, or a cached mesh made from different
// input would share its key. Each list is preceded by its count, so values cannot slide from one
// list into the next unnoticed.
std::uint64_t hashBakeInput(const NavMeshGeometry& geometry, const BuildSettings& settings) {
    detail::Fnv1a hash;
    hash.u32(detail::kFormatVersion);
    hash.i32(DT_NAVMESH_VERSION);
    hash.u32(static_cast<std::uint32_t>(geometry.vertices.size()));
    for (const glm::vec3& v : geometry.vertices) {
        hash.f32(v.x);
        hash.f32(v.y);
        hash.f32(v.z);
    }
    hash.u32(static_cast<std::uint32_t>(geometry.indices.size()));
    for (const int index : geometry.indices) {
        hash.i32(index);
    }
    hash.u32(static_cast<std::uint32_t>(geometry.areas.size()));
    for (const std::int8_t area : geometry.areas) {
        hash.i32(area);
    }
    hash.u32(static_cast<std::uint32_t>(geometry.blockedBoxes.size()));
    for (const BlockedBox& box : geometry.blockedBoxes) {
        for (const float value : {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z}) {
            hash.f32(value);
        }
    }
    // Goes through all the slots, unnamed ones as length 0, so moving a name from area 1 to area 2
    // changes the hash.
    for (int area = 0; area < kMaxAreas; ++area) {
        hash.text(geometry.names.nameOf(area));
    }
    for (const float value :
         {settings.cellSize, settings.cellHeight, settings.agentHeight, settings.agentRadius,
          settings.agentMaxClimb, settings.agentMaxSlope, settings.regionMinArea, settings.regionMergeArea,
          settings.edgeMaxLength, settings.edgeMaxError, settings.detailSampleDistance,
          settings.detailMaxError}) {
        hash.f32(value);
    }
    hash.i32(static_cast<std::int32_t>(settings.partition));
    return hash.value();
}

} // namespace engine::nav
