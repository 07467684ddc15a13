/*
 * Builds small navigation scenes from floor quads and boxes, bakes them, and measures the paths
 * found in them. Scenes are returned as plain geometry for bakeOrFail to turn into a mesh, with an
 * area id chosen for each floor rectangle. The path checks walk the corners in pairs, so a path
 * with fewer than two corners crosses nothing and has length zero. Crossing is judged in x and z
 * alone, length in all three axes.
 */
#include "engine/nav/nav_fixtures.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace engine::nav::testing {

void addFloor(NavMeshGeometry& geometry, Rect r, float y, std::int8_t area) {
    // The +z edge followed by the +x edge gives a normal pointing up by the right-hand rule; the
    // reverse order would turn the floor face down.
    geometry.addQuad({r.x0, y, r.z0}, {r.x0, y, r.z1}, {r.x1, y, r.z1}, {r.x1, y, r.z0}, area);
}

NavMeshGeometry floorWithHole() {
    NavMeshGeometry g;
    // Two full-width strips and two side pieces form a ring, leaving x and z from 10 to 20
    // uncovered.
    addFloor(g, {0, 0, 30, 10}, 0, 0);
    addFloor(g, {0, 20, 30, 30}, 0, 0);
    addFloor(g, {0, 10, 10, 20}, 0, 0);
    addFloor(g, {20, 10, 30, 20}, 0, 0);
    return g;
}

NavMeshGeometry floorWithBlock() {
    NavMeshGeometry g;
    addFloor(g, {0, 0, 30, 30}, 0, 0);
    // The floor runs on beneath the block, so only the box's volume can keep the mesh out of the
    // middle.
    g.addBox({kMiddle.x0, 0, kMiddle.z0}, {kMiddle.x1, 3, kMiddle.z1});
    return g;
}

NavMeshGeometry stripsFixture() {
    NavMeshGeometry g;
    g.names.add("Road", kRoadArea);
    g.names.add("Grass", kGrassArea);
    addFloor(g, {0, 0, 10, 30}, 0, 0);
    addFloor(g, {20, 0, 30, 30}, 0, 0);
    addFloor(g, kGrass, 0, kGrassArea);
    addFloor(g, {10, 20, 20, 30}, 0, kRoadArea);
    return g;
}

Rect cityBuilding(int bx, int bz) {
    // The pitch of 40 is a 30 m building plus a 10 m street, after one outer street: building (1,
    // 0) covers x 50 to 80 and z 10 to 40.
    const float x0 = 10.0f + 40.0f * static_cast<float>(bx);
    const float z0 = 10.0f + 40.0f * static_cast<float>(bz);
    return {x0, z0, x0 + 30.0f, z0 + 30.0f};
}

NavMeshGeometry cityGrid(int blocks) {
    NavMeshGeometry g;
    g.names.add("Road", kRoadArea);
    // The extra 10 is the closing street: with 5 blocks the last building ends at 200 and the
    // floor at 210.
    const float size = 40.0f * static_cast<float>(blocks) + 10.0f;
    addFloor(g, {0, 0, size, size}, 0, kRoadArea);
    for (int bx = 0; bx < blocks; ++bx) {
        for (int bz = 0; bz < blocks; ++bz) {
            const Rect r = cityBuilding(bx, bz);
            g.addBox({r.x0, 0, r.z0}, {r.x1, 12.0f + static_cast<float>((bx * 7 + bz * 3) % 5) * 4.0f, r.z1});
        }
    }
    return g;
}

std::optional<NavMesh> bakeOrFail(const NavMeshGeometry& geometry, const BuildSettings& settings) {
    std::string error;
    std::optional<NavMesh> mesh = NavMesh::bake(geometry, settings, &error);
    if (!mesh) {
        // This records a failure without leaving the caller's test, so callers must check the
        // empty result before dereferencing it.
        ADD_FAILURE() << error;
    }
    return mesh;
}

bool crossesRect(glm::vec3 a, glm::vec3 b, Rect r, float margin) {
    // Liang-Barsky: clip the segment against the shrunk rectangle; anything left is inside it.
    const float lo[2] = {r.x0 + margin, r.z0 + margin};
    const float hi[2] = {r.x1 - margin, r.z1 - margin};
    const float start[2] = {a.x, a.z};
    const float delta[2] = {b.x - a.x, b.z - a.z};
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this pair of sides would divide by zero; it is either outside or
        // on the border, which counts as no crossing, or leaves the range as it is.
        if (delta[axis] == 0.0f) {
            if (start[axis] <= lo[axis] || start[axis] >= hi[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - start[axis]) / delta[axis];
        float t1 = (hi[axis] - start[axis]) / delta[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Example for kMiddle with margin 0: from (5, 15) to (25, 15) x gives 0.25 to 0.75, so it
    // crosses. Touching at a single point leaves enter equal to leave and does not count.
    return enter < leave;
}

bool pathCrossesRect(const NavPath& path, Rect rect, float margin) {
    const auto corners = path.corners();
    for (std::size_t i = 1; i < corners.size(); ++i) {
        if (crossesRect(corners[i - 1], corners[i], rect, margin)) {
            return true;
        }
    }
    return false;
}

float pathLength(const NavPath& path) {
    const auto corners = path.corners();
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

} // namespace engine::nav::testing
