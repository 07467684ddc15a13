/*
 * Bakes small geometries and checks both outcomes: bad input is refused with a readable reason,
 * and good input yields a mesh that covers just the ground an agent can use. Refusals are driven
 * by a table of small edits to a valid floor. Coverage is probed with samplePosition, whose search
 * distance decides how far from the probe a hit may lie.
 */
#include "engine/nav/nav_fixtures.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace engine::nav {
namespace {

TEST(NavBake, RefusesBadInputWithAReason) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each one edits
        // the geometry or the settings it is handed.
        void (*change)(NavMeshGeometry&, BuildSettings&);
        const char* reason;
    } cases[] = {
        {"no geometry", [](NavMeshGeometry& g, BuildSettings&) { g = {}; }, "no triangles"},
        {"index count", [](NavMeshGeometry& g, BuildSettings&) { g.indices.pop_back(); }, "multiple of 3"},
        {"areas missing", [](NavMeshGeometry& g, BuildSettings&) { g.areas.pop_back(); },
         "one area per triangle"},
        {"index too big", [](NavMeshGeometry& g, BuildSettings&) { g.indices[2] = 1000; },
         "index out of range"},
        {"negative index", [](NavMeshGeometry& g, BuildSettings&) { g.indices[2] = -1; },
         "index out of range"},
        {"vertex not finite", [](NavMeshGeometry& g, BuildSettings&) { g.vertices[1].x = INFINITY; },
         "not finite"},
        {"area 16", [](NavMeshGeometry& g, BuildSettings&) { g.areas[0] = 16; }, "area must be"},
        {"area -2", [](NavMeshGeometry& g, BuildSettings&) { g.areas[0] = -2; }, "area must be"},
        {"blocked box inside out",
         [](NavMeshGeometry& g, BuildSettings&) {
             // Only y is valid here: min is 1 and max is 0 on both x and z.
             g.blockedBoxes.push_back({{1, 0, 1}, {0, 1, 0}});
         },
         "min <= max"},
        {"cell size 0", [](NavMeshGeometry&, BuildSettings& s) { s.cellSize = 0; }, "positive"},
        {"setting not a number", [](NavMeshGeometry&, BuildSettings& s) { s.agentRadius = NAN; }, "finite"},
        {"negative climb", [](NavMeshGeometry&, BuildSettings& s) { s.agentMaxClimb = -1; }, "not negative"},
        {"slope 90", [](NavMeshGeometry&, BuildSettings& s) { s.agentMaxSlope = 90; }, "below 90"},
        {"agent lower than 3 cells", [](NavMeshGeometry&, BuildSettings& s) { s.agentHeight = 0.4f; },
         "three cell"},
        {"no detail samples", [](NavMeshGeometry&, BuildSettings& s) { s.detailSampleDistance = 0; },
         "detail"},
        {"grid too big",
         [](NavMeshGeometry& g, BuildSettings&) {
             // One very long triangle stretches the bounds along x, and the grid has to cover
             // them.
             g.addTriangle({0, 0, 0}, {1300, 0, 0}, {0, 0, 1}, 0);
         },
         "cells per side"},
        {"only obstacles",
         [](NavMeshGeometry& g, BuildSettings&) { std::fill(g.areas.begin(), g.areas.end(), kObstacleArea); },
         "nothing is walkable"},
        {"only walls",
         [](NavMeshGeometry& g, BuildSettings&) {
             // The floor has to go first, or it would still be walkable and the bake would
             // succeed.
             g = {};
             // All four corners have z = 0, so the quad stands upright.
             g.addQuad({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, 0);
         },
         "nothing is walkable"},
    };
    for (const auto& c : cases) {
        // Geometry and settings are built anew for each case, so one edit cannot leak into the
        // next.
        NavMeshGeometry geometry = testing::floorWithHole();
        BuildSettings settings;
        c.change(geometry, settings);
        std::string error;
        EXPECT_FALSE(NavMesh::bake(geometry, settings, &error)) << c.what;
        // Matching a fragment of the message shows that the intended check refused the input, not
        // another one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The error pointer is optional, and a null one must not change the outcome.
        EXPECT_FALSE(NavMesh::bake(geometry, settings, nullptr)) << c.what;
    }
}

TEST(NavBake, SteepGroundIsNotWalkable) {
    // A 37 degree ramp next to a flat floor: only the floor is baked at the default 30 degree limit.
    NavMeshGeometry geometry;
    testing::addFloor(geometry, {0, 0, 20, 20}, 0, 0);
    // The ramp rises 15 over a run of 20, and atan(0.75) is about 36.9 degrees.
    geometry.addQuad({20, 0, 0}, {20, 0, 20}, {40, 15, 20}, {40, 15, 0}, 0);
    const auto mesh = testing::bakeOrFail(geometry);
    ASSERT_TRUE(mesh);
    glm::vec3 hit;
    EXPECT_TRUE(mesh->samplePosition({10, 0, 10}, 1, kAllAreas, hit));
    // The probe sits halfway up the ramp, 10 from the edge of the floor at x = 20, so a search of
    // 3 cannot land on the floor by mistake.
    EXPECT_FALSE(mesh->samplePosition({30, 7.5f, 10}, 3, kAllAreas, hit));

    // Recast also cuts slopes whose height step between cells exceeds the climb: raise both.
    BuildSettings steep;
    steep.agentMaxSlope = 45;
    steep.agentMaxClimb = 0.6f;
    const auto steepMesh = testing::bakeOrFail(geometry, steep);
    ASSERT_TRUE(steepMesh);
    EXPECT_TRUE(steepMesh->samplePosition({30, 7.5f, 10}, 1, kAllAreas, hit));
}

TEST(NavBake, CityOfStreetsAndBlocks) {
    const auto mesh = testing::bakeOrFail(testing::cityGrid(5));
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->polygonCount(), 20);
    glm::vec3 hit;
    // Streets are mesh; building insides and roofs are not.
    EXPECT_TRUE(mesh->samplePosition({45, 0, 100}, 1, kAllAreas, hit));
    // A search distance that reached the nearest street would turn this probe and the roof probe
    // into hits, so it has to stay small compared with the block.
    EXPECT_FALSE(mesh->samplePosition({25, 0, 25}, 5, kAllAreas, hit));
    EXPECT_FALSE(mesh->samplePosition({25, 12, 25}, 5, kAllAreas, hit));
}

} // namespace
} // namespace engine::nav
