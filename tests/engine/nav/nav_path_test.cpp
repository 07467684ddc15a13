/*
 * Tests calculatePath on baked fixture scenes: detours round an obstacle, area masks, partial and
 * failed results, endpoint search and a street grid. Each test gets its mesh through bakeOrFail,
 * makes sure it exists, then queries into a NavPath it owns and judges the corners by their ends,
 * crossings, length or highest z. A partial result still carries corners although the call returns
 * false, so status and return value are checked separately.
 */
#include "engine/nav/nav_fixtures.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace engine::nav {
namespace {

using testing::Rect;

// A mask has the bit set whose number is the area id. Plain floor is area 0, hence bit 0; road and
// grass become 2 and 4.
constexpr int kWalkable = 1 << 0;
constexpr int kRoad = 1 << testing::kRoadArea;
constexpr int kGrass = 1 << testing::kGrassArea;

// Corner points lie on the mesh, which Recast puts up to one cell height above the floor.
void expectOnFloor(glm::vec3 corner, glm::vec3 expected) {
    // Horizontal distance and height are tested apart because the height tolerance is one-sided:
    // the mesh may lie a cell above the floor but only 1 cm below it.
    EXPECT_LT(glm::distance(glm::vec2(corner.x, corner.z), glm::vec2(expected.x, expected.z)), 0.05f);
    EXPECT_GE(corner.y, expected.y - 0.01f);
    EXPECT_LE(corner.y, expected.y + BuildSettings{}.cellHeight + 0.01f);
}

void expectEndsAt(const NavPath& path, glm::vec3 from, glm::vec3 to) {
    // A fatal assertion leaves only this helper: it protects front() and back() below, while the
    // calling test carries on.
    ASSERT_GE(path.cornerCount, 2);
    expectOnFloor(path.corners().front(), from);
    expectOnFloor(path.corners().back(), to);
}

float highestZ(const NavPath& path) {
    // An empty path keeps this value, which is below any height in z the tests ask for.
    float z = -1e9f;
    for (const glm::vec3& corner : path.corners()) {
        z = std::max(z, corner.z);
    }
    return z;
}

struct ObstacleCase {
    const char* name;
    // A function pointer, so the scene is built when the test runs and not when the cases are
    // registered.
    NavMeshGeometry (*geometry)();
    Partition partition;
};

class PathAroundObstacle : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(PathAroundObstacle, CornersLeadAroundIt) {
    BuildSettings settings;
    settings.partition = GetParam().partition;
    const auto mesh = testing::bakeOrFail(GetParam().geometry(), settings);
    ASSERT_TRUE(mesh);
    const glm::vec3 from{5, 0, 15};
    const glm::vec3 to{25, 0, 15};

    NavPath path;
    ASSERT_TRUE(mesh->calculatePath(from, to, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    expectEndsAt(path, from, to);
    EXPECT_GE(path.cornerCount, 4); // two corners of the obstacle between start and end
    // The legs keep clear of the obstacle (by about the agent radius, less where corners are cut).
    EXPECT_FALSE(testing::pathCrossesRect(path, testing::kMiddle, -0.5f));
    // Even touching the bare corners of kMiddle the detour is 7.07 + 10 + 7.07 = 24.1 m against 20
    // m straight, so 2 m extra is a bound any real detour meets.
    EXPECT_GT(testing::pathLength(path), glm::distance(from, to) + 2.0f);
    // The block's top is at y = 3, so this also rules out a route over it.
    for (const glm::vec3& corner : path.corners()) {
        EXPECT_NEAR(corner.y, 0.0f, BuildSettings{}.cellHeight + 0.01f);
    }
}

// Both obstacles run under both partitions. The names become test name suffixes, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PathAroundObstacle,
    ::testing::Values(ObstacleCase{"HoleWatershed", testing::floorWithHole, Partition::Watershed},
                      ObstacleCase{"BlockWatershed", testing::floorWithBlock, Partition::Watershed},
                      ObstacleCase{"HoleMonotone", testing::floorWithHole, Partition::Monotone},
                      ObstacleCase{"BlockMonotone", testing::floorWithBlock, Partition::Monotone}),
    [](const auto& info) { return std::string(info.param.name); });

// Both endpoints lie at z = 5, level with the grass and 15 m short of the road, so the direct
// route crosses grass and the road is a clear detour.
class PathUnderMask : public ::testing::Test {
protected:
    void SetUp() override {
        mesh_ = testing::bakeOrFail(testing::stripsFixture());
        // A fatal failure here makes GoogleTest skip the test body, which is why the tests use
        // mesh_ without checking it.
        ASSERT_TRUE(mesh_);
    }
    std::optional<NavMesh> mesh_;
    const glm::vec3 left_{5, 0, 5};
    const glm::vec3 right_{25, 0, 5};
};

TEST_F(PathUnderMask, TakesOnlyAllowedAreas) {
    const struct {
        const char* what;
        int mask;
        NavPathStatus status;
        bool crossesGrass;
        bool byRoad; // some corner lies on the road
    } cases[] = {
        {"every area: straight over the grass", kAllAreas, NavPathStatus::Complete, true, false},
        {"walkable and grass: straight over the grass", kWalkable | kGrass, NavPathStatus::Complete, true,
         false},
        {"walkable and road: round by the road", kWalkable | kRoad, NavPathStatus::Complete, false, true},
        {"an unknown name's bit 31 changes nothing", kWalkable | kRoad | (1 << 31), NavPathStatus::Complete,
         false, true},
        {"walkable only: the goal is cut off", kWalkable, NavPathStatus::Partial, false, false},
        {"grass only: the start is outside the mask", kGrass, NavPathStatus::Invalid, false, false},
        {"empty mask", 0, NavPathStatus::Invalid, false, false},
        {"bit 31 only", 1 << 31, NavPathStatus::Invalid, false, false},
    };
    for (const auto& c : cases) {
        NavPath path;
        const bool complete = mesh_->calculatePath(left_, right_, c.mask, path);
        EXPECT_EQ(complete, c.status == NavPathStatus::Complete) << c.what;
        EXPECT_EQ(path.status, c.status) << c.what;
        if (c.status == NavPathStatus::Complete) {
            expectEndsAt(path, left_, right_);
        }
        // The margin leaves x from 10.4 to 19.6, so a path that merely ends at the grass border,
        // or clips its edge by the mesh's rounding, does not count as crossing.
        EXPECT_EQ(testing::pathCrossesRect(path, testing::kGrass, 0.4f), c.crossesGrass) << c.what;
        // The grass ends at z = 20 and both endpoints are at 5, so a corner beyond 19.5 can only
        // come from going round by the road.
        EXPECT_EQ(highestZ(path) > 19.5f, c.byRoad) << c.what;
    }
}

// With grass and road excluded the right strip is out of reach. The point of the left strip
// nearest to the goal (25, 5) is straight across from it, at (10, 5).
TEST_F(PathUnderMask, PartialPathEndsAtTheClosestReachablePoint) {
    NavPath path;
    EXPECT_FALSE(mesh_->calculatePath(left_, right_, kWalkable, path));
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_GE(path.cornerCount, 2);
    expectOnFloor(path.corners().front(), left_);
    const glm::vec3 last = path.corners().back();
    EXPECT_NEAR(last.x, 10.0f, 0.35f);
    EXPECT_NEAR(last.z, 5.0f, 0.5f);
}

// The first query fills the path, so corners left over from it would show after the second one,
// whose goal is 100 m above the floor.
TEST_F(PathUnderMask, FailedQueryClearsTheReusedPath) {
    NavPath path;
    ASSERT_TRUE(mesh_->calculatePath(left_, right_, kAllAreas, path));
    EXPECT_FALSE(mesh_->calculatePath(left_, {15, 100, 15}, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_EQ(path.cornerCount, 0);
    EXPECT_TRUE(path.corners().empty());
}

// Each row spoils one endpoint and keeps the other valid. NaN needs its own row because every
// ordered comparison with it is false, so a range check can let it slip through.
TEST_F(PathUnderMask, EndpointsOffTheMeshFail) {
    const struct {
        const char* what;
        glm::vec3 from;
        glm::vec3 to;
    } cases[] = {
        {"goal far above", left_, {25, 50, 5}},
        {"start far beside", {-40, 0, 5}, right_},
        {"goal not a number", left_, {NAN, 0, 5}},
    };
    for (const auto& c : cases) {
        NavPath path;
        EXPECT_FALSE(mesh_->calculatePath(c.from, c.to, kAllAreas, path)) << c.what;
        EXPECT_EQ(path.status, NavPathStatus::Invalid) << c.what;
        EXPECT_EQ(path.cornerCount, 0) << c.what;
    }
}

TEST_F(PathUnderMask, EndpointSearchExtentsDecideHowFarOffAnEndpointMayBe) {
    // The mesh stops about 1.2 m inside the floor's edge at x = 30; this goal is 4 m past the edge.
    const glm::vec3 beyondEdge{34, 0, 5};
    NavPath path;
    // From 34 back to the mesh edge near 28.8 is about 5.2 m: too far for the default extents,
    // within the 6 m set next.
    EXPECT_FALSE(mesh_->calculatePath(left_, beyondEdge, kAllAreas, path));
    mesh_->setEndpointSearchExtents({6, 2, 6});
    EXPECT_EQ(mesh_->endpointSearchExtents(), glm::vec3(6, 2, 6));
    ASSERT_TRUE(mesh_->calculatePath(left_, beyondEdge, kAllAreas, path));
    EXPECT_NEAR(path.corners().back().x, 28.8f, 0.35f);
}

TEST(PathInCity, CrossesTheCityOnStreetsOnly) {
    const int blocks = 5;
    const auto mesh = testing::bakeOrFail(testing::cityGrid(blocks));
    ASSERT_TRUE(mesh);
    // Looking the id up by name also checks that the names given to the geometry survive the bake.
    const int road = 1 << mesh->areaFromName("Road");
    // The start is in the corner where two outer streets meet. The goal is in the street from z =
    // 160 to 170, halfway along the last building's side.
    const glm::vec3 from{5, 0, 5};
    const glm::vec3 to{185, 0, 165};
    NavPath path;
    ASSERT_TRUE(mesh->calculatePath(from, to, road, path));
    expectEndsAt(path, from, to);
    for (int bx = 0; bx < blocks; ++bx) {
        for (int bz = 0; bz < blocks; ++bz) {
            // A negative margin grows the footprint by half a metre, so a path scraping along a
            // wall fails as well.
            EXPECT_FALSE(testing::pathCrossesRect(path, testing::cityBuilding(bx, bz), -0.5f))
                << bx << "," << bz;
        }
    }
    // Streets allow no diagonal: longer than the straight line, at most the city-block distance.
    EXPECT_GT(testing::pathLength(path), glm::distance(from, to) + 20.0f);
    // The straight line is about 241 m and the way along the axes 180 + 160 = 340 m; the last 5 m
    // are slack.
    EXPECT_LT(testing::pathLength(path), 180.0f + 160.0f + 5.0f);
}

} // namespace
} // namespace engine::nav
