#include "content/authored_city.hpp"
#include "content/city_lanes.hpp"
#include "content/city_navmesh.hpp"
#include "content/city_scenery.hpp"
#include "content/palette.hpp"
#include "engine/core/engine.hpp"
#include "engine/nav/nav_path.hpp"
#include "engine/physics/physics_world.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace content {
namespace {

const CityMap& city() {
    const CityMap* map = authoredCity();
    EXPECT_NE(map, nullptr);
    return *map;
}

CityMap parsed(const char* text) {
    CityMapResult result = parseCityMap(text);
    EXPECT_TRUE(std::holds_alternative<CityMap>(result));
    return std::get<CityMap>(std::move(result));
}

constexpr int kRoadMask = 1 << kRoadArea;
constexpr int kParkingMask = 1 << kParkingArea;
constexpr int kStreetMiddleMask = 1 << kStreetMiddleArea;
// The areas the thief's car drives on.
constexpr int kCarMask = kRoadMask | kStreetMiddleMask;

TEST(ContentCityNavMesh, BakesTheCityWithItsAreas) {
    std::string error;
    const auto mesh = cityNavMesh(city(), &error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->areaFromName(kRoadAreaName), kRoadArea);
    EXPECT_EQ(mesh->areaFromName(kParkingAreaName), kParkingArea);
    EXPECT_EQ(mesh->areaFromName(kStreetMiddleAreaName), kStreetMiddleArea);
    EXPECT_GT(mesh->polygonCount(), 0);
}

TEST(ContentCityNavMesh, ACarPathsBetweenFarCornersOfTheCity) {
    const CityMap& map = city();
    const auto mesh = cityNavMesh(map);
    ASSERT_NE(mesh, nullptr);
    // The north-west and the south-east junctions of the road grid, about 200 m apart by road.
    const glm::vec3 from = map.centreOf({2, 2});
    const glm::vec3 to = map.centreOf({16, 16});
    engine::nav::NavPath path;
    ASSERT_TRUE(mesh->calculatePath(from, to, kCarMask, path));
    ASSERT_GE(path.cornerCount, 2);
    EXPECT_LT(glm::distance(path.corners().back(), to), 1.0f);
    // Every corner lies on a road tile's carriageway.
    for (const glm::vec3& corner : path.corners()) {
        glm::vec3 onMesh;
        EXPECT_TRUE(mesh->samplePosition(corner, 0.5f, kCarMask, onMesh)) << corner.x << ", " << corner.z;
    }
}

TEST(ContentCityNavMesh, ParkingLotsAreTheirOwnArea) {
    const CityMap& map = city();
    const auto mesh = cityNavMesh(map);
    ASSERT_NE(mesh, nullptr);
    const glm::vec3 lot = map.centreOf(map.parkingLots.front());
    glm::vec3 hit;
    EXPECT_TRUE(mesh->samplePosition(lot, 1.0f, kParkingMask, hit));
    EXPECT_FALSE(mesh->samplePosition(lot, 1.0f, kRoadMask, hit));
    // From the street into the lot through its driveway.
    engine::nav::NavPath path;
    EXPECT_TRUE(mesh->calculatePath(map.centreOf({9, 9}), lot, kCarMask | kParkingMask, path));
    EXPECT_FALSE(mesh->calculatePath(map.centreOf({9, 9}), lot, kCarMask, path)) << "not without Parking";
}

TEST(ContentCityNavMesh, NothingOutsideTheStreetsIsWalkable) {
    const CityMap& map = city();
    const auto mesh = cityNavMesh(map);
    ASSERT_NE(mesh, nullptr);
    glm::vec3 hit;
    // A building in the middle of a block and the park's middle.
    EXPECT_FALSE(mesh->samplePosition(map.centreOf({12, 4}), 3.0f, engine::nav::kAllAreas, hit));
    EXPECT_FALSE(mesh->samplePosition(map.centreOf({5, 5}), 3.0f, engine::nav::kAllAreas, hit));
}

// Across every road tile: the car's mesh holds only a band along the centre line, so a car following
// its points keeps the carriageway's width clear on both sides, off the kerbs and the buildings.
TEST(ContentCityNavMesh, TheCarsBandRunsAlongTheCentreLines) {
    const CityMap& map = city();
    const auto mesh = cityNavMesh(map);
    ASSERT_NE(mesh, nullptr);
    // m, at most: 0.6 m after the bake's erosion, up to 1.5 m where a driveway joins the band.
    constexpr float kBandHalfWidth = 1.5f;
    int roadTiles = 0;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const TileCoord coord{column, row};
            const Tile& tile = map.at(coord);
            if (!map.isRoad(coord) || tile.kind == TileKind::Junction) {
                continue;
            }
            ++roadTiles;
            const glm::vec3 centre = map.centreOf(coord);
            const glm::vec3 across = tile.axis == RoadAxis::AlongX ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
            glm::vec3 hit;
            EXPECT_TRUE(mesh->samplePosition(centre, 0.3f, kCarMask, hit)) << column << ", " << row;
            for (const float offset : {-3.4f, -2.5f, -2.0f, 2.0f, 2.5f, 3.4f}) {
                const glm::vec3 point = centre + across * offset;
                EXPECT_FALSE(mesh->samplePosition(point, std::abs(offset) - kBandHalfWidth, kCarMask, hit))
                    << column << ", " << row << " at " << offset << " m: " << hit.x << ", " << hit.z;
            }
        }
    }
    EXPECT_GT(roadTiles, 30);
}

// Destinations are looked for in "StreetMiddle" only: wherever the random point falls, the path ends at
// least 20 m from every junction, heading along its street.
TEST(ContentCityNavMesh, DestinationsLieInTheMiddleOfTheStreets) {
    const CityMap& map = city();
    const auto mesh = cityNavMesh(map);
    ASSERT_NE(mesh, nullptr);
    std::vector<glm::vec3> junctions;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            if (map.at({column, row}).kind == TileKind::Junction) {
                junctions.push_back(map.centreOf({column, row}));
            }
        }
    }
    ASSERT_EQ(junctions.size(), 9u);
    int found = 0;
    for (float x = -100.0f; x <= 100.0f; x += 5.0f) {
        for (float z = -100.0f; z <= 100.0f; z += 5.0f) {
            glm::vec3 hit;
            if (!mesh->samplePosition({x, 0.0f, z}, 150.0f, kStreetMiddleMask, hit)) {
                continue;
            }
            ++found;
            for (const glm::vec3& junction : junctions) {
                EXPECT_GT(glm::distance(glm::vec2(hit.x, hit.z), glm::vec2(junction.x, junction.z)), 20.0f)
                    << "from " << x << ", " << z;
            }
        }
    }
    EXPECT_EQ(found, 41 * 41);
}

TEST(ContentCityNavMesh, IsBakedOncePerMap) {
    const auto first = cityNavMesh(city());
    const int bakes = cityNavMeshBakeCount();
    const auto second = cityNavMesh(city());
    EXPECT_EQ(cityNavMeshBakeCount(), bakes);
    EXPECT_EQ(first.get(), second.get());
}

TEST(ContentCityLanes, TheCityIsDrivableForEver) {
    std::string error;
    const traffic::LaneNetwork lanes = cityLanes(city(), &error);
    ASSERT_GT(lanes.laneCount(), 0) << error;
    EXPECT_TRUE(lanes.validate(&error)) << error;
    const traffic::RoadGraph graph = roadGraphOf(city());
    EXPECT_EQ(graph.nodes.size(), 9u);    // the junctions of three roads each way
    EXPECT_EQ(graph.streets.size(), 12u); // two stretches per road
    EXPECT_EQ(graph.crossings.size(), city().schoolCrossings.size() + city().otherCrossings.size());
}

TEST(ContentCityLanes, SchoolCrossingsAreTheSlowestZones) {
    const traffic::RoadGraph graph = roadGraphOf(city());
    int school = 0;
    for (const auto& crossing : graph.crossings) {
        EXPECT_LE(crossing.speed, kCrossingSpeed);
        school += crossing.speed == kSchoolCrossingSpeed ? 1 : 0;
    }
    EXPECT_EQ(school, static_cast<int>(city().schoolCrossings.size()));
}

struct LaneMapCase {
    const char* name;
    const char* text;
};

class ContentLaneMapTest : public ::testing::TestWithParam<LaneMapCase> {};

TEST_P(ContentLaneMapTest, EveryLaneHasAWayOn) {
    std::string error;
    const traffic::LaneNetwork lanes = cityLanes(parsed(GetParam().text), &error);
    ASSERT_GT(lanes.laneCount(), 0) << error;
    EXPECT_TRUE(lanes.validate(&error)) << error;
}

INSTANTIATE_TEST_SUITE_P(
    ContentCityLanes, ContentLaneMapTest,
    ::testing::Values(
        // One street with a dead end at each side: both ends turn round.
        LaneMapCase{"DeadEnds", "map\nSS.gg.H\nxx-ww-T\nPPP....\n"},
        // Two junctions side by side have a street of one tile between their centres.
        LaneMapCase{"JunctionsSideBySide", "map\nSS.gg.H.\nxx-ww++T\nPPP..||.\n.....||.\n"},
        // A T-junction: three ways through.
        LaneMapCase{"TJunction", "map\nSS.gg.H\nxx-w+wT\nPPP.|..\n....|..\n"}),
    [](const ::testing::TestParamInfo<LaneMapCase>& info) { return std::string(info.param.name); });

class ContentCitySceneryTest : public ::testing::Test {
protected:
    ContentCitySceneryTest() {
        {
            engine::Engine::BuildScope scope(engine);
            buildCityScenery(engine, city(), palette);
        }
        engine.system<engine::PhysicsWorld>().syncTransforms();
    }

    // Height of the first collider straight below a point 100 m above the tile's centre.
    float surfaceHeight(TileCoord tile) {
        engine::RaycastHit hit;
        const glm::vec3 above = city().centreOf(tile) + glm::vec3(0.3f, 100.0f, 0.3f);
        if (!engine.system<engine::PhysicsWorld>().raycast(above, {0.0f, -1.0f, 0.0f}, 200.0f, hit)) {
            return -1.0f;
        }
        return hit.point.y;
    }

    engine::Engine engine;
    Palette palette;
};

TEST_F(ContentCitySceneryTest, BuildingsBlockAtTheirHeight) {
    // Tile (10, 5) is an 8-storey tower, (14, 6) the school, (4, 11) the police station.
    EXPECT_NEAR(surfaceHeight({10, 5}), 8 * city().storeyHeight, 0.05f);
    EXPECT_NEAR(surfaceHeight({14, 6}), city().heightOf({14, 6}), 0.05f);
    EXPECT_NEAR(surfaceHeight({4, 11}), city().heightOf({4, 11}), 0.05f);
}

TEST_F(ContentCitySceneryTest, StreetsAndLawnsAreGround) {
    EXPECT_NEAR(surfaceHeight({9, 9}), 0.0f, 0.05f); // a junction
    EXPECT_NEAR(surfaceHeight({5, 2}), 0.0f, 0.05f); // a road
    EXPECT_NEAR(surfaceHeight({0, 2}), 0.0f, 0.05f); // a lawn at the map's edge
}

TEST_F(ContentCitySceneryTest, WallsKeepTheDroneOverTheCity) {
    engine::RaycastHit hit;
    const glm::vec2 size = city().extent();
    // From the middle of the map toward the east, 50 m up: the boundary wall at the map's edge.
    ASSERT_TRUE(
        engine.system<engine::PhysicsWorld>().raycast({0.0f, 50.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 500.0f, hit));
    EXPECT_NEAR(hit.point.x, size.x * 0.5f, 0.1f);
}

} // namespace
} // namespace content
