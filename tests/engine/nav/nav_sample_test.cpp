/*
 * Tests samplePosition, which looks for the nearest mesh point of the allowed areas within a given
 * distance. Most queries run on the strips scene and one test uses the solid block. A hit is
 * compared with the expected point, and a miss must leave the caller's output as it was.
 */
#include "engine/nav/nav_fixtures.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace engine::nav {
namespace {

constexpr int kWalkableOnly = 1 << 0;
constexpr int kGrassOnly = 1 << testing::kGrassArea;

class SamplePosition : public ::testing::Test {
protected:
    void SetUp() override {
        mesh_ = testing::bakeOrFail(testing::stripsFixture());
        ASSERT_TRUE(mesh_);
    }
    std::optional<NavMesh> mesh_;
};

TEST_F(SamplePosition, FindsOnlyAreasOfTheMask) {
    const glm::vec3 onGrass{15, 0, 10};
    // The distances decide the rows: (14, 10) is 4 m from the left floor and 6 m from the right,
    // so the left wins. The grass centre is 5 m from both, so a radius of 4 finds nothing, and 10
    // m from the road, within 12.
    const struct {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        int mask;
        bool found;
        glm::vec3 expected; // checked when found
    } cases[] = {
        {"every area: the point itself", onGrass, 1, kAllAreas, true, onGrass},
        {"grass: the point itself", onGrass, 1, kGrassOnly, true, onGrass},
        {"grass from above", {15, 1, 10}, 2, kGrassOnly, true, onGrass},
        {"walkable: snaps to the nearer side of the grass", {14, 0, 10}, 6, kWalkableOnly, true, {10, 0, 10}},
        {"walkable: nearest allowed point beyond the radius", onGrass, 4, kWalkableOnly, false, {}},
        {"road: the nearest road edge", onGrass, 12, 1 << testing::kRoadArea, true, {15, 0, 20}},
        {"empty mask", onGrass, 50, 0, false, {}},
        {"unknown area's bit 31 only", onGrass, 50, 1 << 31, false, {}},
        {"far above the mesh", {15, 100, 15}, 5, kAllAreas, false, {}},
        {"far beside the mesh", {500, 0, 500}, 5, kAllAreas, false, {}},
        {"negative radius", onGrass, -1, kAllAreas, false, {}},
        {"not a number", {NAN, 0, 0}, 5, kAllAreas, false, {}},
    };
    for (const auto& c : cases) {
        // A value no query here could produce, so a write on a failed search shows up.
        const glm::vec3 untouched{-7, -7, -7};
        glm::vec3 hit = untouched;
        EXPECT_EQ(mesh_->samplePosition(c.point, c.maxDistance, c.mask, hit), c.found) << c.what;
        if (c.found) {
            EXPECT_LT(glm::distance(hit, c.expected), 0.35f) << c.what;
        } else {
            EXPECT_EQ(hit, untouched) << c.what;
        }
    }
}

TEST_F(SamplePosition, RadiusIsASphereNotABox) {
    // Diagonally off the mesh's corner the nearest point lies inside the search box but outside the sphere.
    const glm::vec3 point{-4, 0, -4};
    glm::vec3 nearest;
    // A generous radius finds the true nearest point first; the radii below are derived from it,
    // not from an assumed mesh edge.
    ASSERT_TRUE(mesh_->samplePosition(point, 20, kAllAreas, nearest));
    const glm::vec3 offset = glm::abs(nearest - point);
    const float distance = glm::length(nearest - point);
    const float boxOnly = std::max({offset.x, offset.y, offset.z}) * 1.05f;
    // Checks the setup: with equal offsets of about 5.2 m the distance is 7.35 m and boxOnly 5.5
    // m. Were the two close, the next query would prove nothing.
    ASSERT_LT(boxOnly, distance * 0.95f);

    glm::vec3 hit;
    EXPECT_FALSE(mesh_->samplePosition(point, boxOnly, kAllAreas, hit));
    // One percent extra keeps rounding from deciding the result.
    ASSERT_TRUE(mesh_->samplePosition(point, distance * 1.01f, kAllAreas, hit));
    EXPECT_LT(glm::distance(hit, nearest), 0.01f);
}

TEST(SamplePositionInBuildings, BlockedVolumeHasNoMeshInside) {
    const auto mesh = testing::bakeOrFail(testing::floorWithBlock());
    ASSERT_TRUE(mesh);
    glm::vec3 hit;
    // The walls are 5 m from the block's centre: a radius of 4 stays inside, where a hit would
    // mean mesh under the block, while 10 reaches the floor outside.
    EXPECT_FALSE(mesh->samplePosition({15, 0, 15}, 4, kAllAreas, hit));
    ASSERT_TRUE(mesh->samplePosition({15, 0, 15}, 10, kAllAreas, hit));
    // Outside the block and at least about an agent radius away from its walls.
    const testing::Rect keepOut{9.2f, 9.2f, 20.8f, 20.8f};
    EXPECT_FALSE(hit.x > keepOut.x0 && hit.x < keepOut.x1 && hit.z > keepOut.z0 && hit.z < keepOut.z1)
        << hit.x << ", " << hit.z;
}

} // namespace
} // namespace engine::nav
