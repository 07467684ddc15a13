#pragma once
// What a navigation mesh is baked from: a triangle soup with one area per triangle, the area names,
// and the voxel and agent settings. Coordinates are metres, y up.
#include "engine/nav/nav_areas.hpp"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::nav {

// Area value of a triangle that blocks agents but is never walked on (roofs, walls, props).
inline constexpr std::int8_t kObstacleArea = -1;

// A volume in which nothing is walkable, such as the inside of a building: Recast sees only surfaces, so
// the floor under a roof would otherwise stay walkable.
struct BlockedBox {
    glm::vec3 min;
    glm::vec3 max;
};

struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    // Three vertex indices per triangle; either winding.
    std::vector<int> indices;
    // One per triangle: an area number 0..15, or kObstacleArea. Triangles steeper than the agent's slope
    // limit are obstacles whatever their area.
    std::vector<std::int8_t> areas;
    std::vector<BlockedBox> blockedBoxes;
    // Names of the area numbers; baked into the mesh so that NavMesh::areaFromName works after loading.
    NavAreas names;

    // Appends a triangle.
    void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, std::int8_t area);
    // Appends a quad a-b-c-d (two triangles); the corners go round the quad in order.
    void addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, std::int8_t area);
    // Appends a solid axis-aligned box (a building): four walls and a roof, all obstacles, and its volume
    // as a blocked box so that no floor inside it is walkable.
    void addBox(glm::vec3 min, glm::vec3 max);
};

// How the walkable cells are cut into regions before they become polygons.
enum class Partition {
    Watershed, // even polygons on streets and open ground (default)
    Monotone,  // about 30% faster bake, long thin polygons; paths stay correct
};

// Voxel and agent settings. The defaults suit cars on city streets about 10 m wide; a 200 m x 200 m
// city bakes in about 0.12 s with them. Bake time grows with 1 / cellSize²: 0.5 m bakes about 3x faster
// with mesh edges up to half a metre off.
struct BuildSettings {
    // m, horizontal voxel size, usually agentRadius / 3 .. / 2.
    float cellSize = 0.3f;
    // m, vertical voxel size. The mesh lies up to one cell height above the ground, and agent height and
    // climb round to whole cells (down for climb).
    float cellHeight = 0.15f;
    float agentHeight = 2.0f;   // m, clearance needed under overhangs; at least 3 cell heights
    float agentRadius = 1.0f;   // m, the mesh keeps this far from walls and drops
    float agentMaxClimb = 0.3f; // m, steps and kerbs up to this height are crossed
    // Degrees, below 90; steeper triangles are obstacles. Recast also drops ground that rises more than
    // agentMaxClimb over two cells, so the slope limit in effect is at most atan(climb / (2 cellSize)),
    // about 27 degrees at the defaults.
    float agentMaxSlope = 30.0f;
    float regionMinArea = 6.0f;    // m², smaller islands of mesh are dropped
    float regionMergeArea = 36.0f; // m², smaller regions merge into a neighbour when they can
    float edgeMaxLength = 12.0f;   // m, longer border edges are split; 0 for no limit
    float edgeMaxError = 0.4f;     // m, how far a simplified border may stray from the voxel outline
    // m, spacing of the height samples over polygons; at least cellSize (Recast's "0 = off" crashes in the
    // packaged 1.5.1).
    float detailSampleDistance = 1.8f;
    float detailMaxError = 0.2f; // m, height error allowed between samples
    Partition partition = Partition::Watershed;
};

// Voxels per side of one baked mesh (a single Detour tile): about 1.2 km at 0.3 m cells. The mesh also
// holds at most about 65000 polygon vertices (16-bit indices), far more than a city of a few blocks needs.
inline constexpr int kMaxGridCells = 4096;

// Stable 64-bit hash of everything a bake depends on (geometry, area names, settings and the baked data
// format), the same on every run and machine: a key for caching NavMesh::serialize() output.
std::uint64_t hashBakeInput(const NavMeshGeometry& geometry, const BuildSettings& settings);

} // namespace engine::nav
