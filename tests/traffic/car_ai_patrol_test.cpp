// A patrolling car in a city-sized scene: it keeps planning and driving for ten simulated minutes.
#include "traffic_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

namespace traffic_test {
namespace {

constexpr const char* kRandomDone = "Random Path generated successfully";
constexpr const char* kRandomInvalid = "Failed to generate a random path. Invalid Path. Generating a new one";
constexpr const char* kRandomOutside =
    "Failed to generate a random path. Waypoints are outside the AIFOV. Generating a new one";

class PatrolTest : public TrafficTest {
protected:
    void buildCity() {
        useMesh(cityMesh(city));
        ground({city.size() / 2, 0, city.size() / 2}, city.size() + 40.0f);
        cityBuildings(city);
    }

    const CityLayout city;
};

TEST_F(PatrolTest, PatrolsTheCityForTenMinutesWithoutGettingStuck) {
    buildCity();
    // In the first north-south street, heading north. Its paths end in the middle of a street, so the way
    // on always lies ahead.
    CarParts parts = buildCar({5, 0, 25}, 0, [](CarAI& car) {
        car.NavMeshLayers = {"StreetMiddle", "Road"};
    });
    const CarAI& car = *parts.car;

    constexpr float kWindow = 10.0f; // s
    constexpr int kWindows = 60;     // ten minutes
    int stuckWindows = 0;
    float leastMoved = 1e9f;
    float travelled = 0.0f;
    std::size_t longest = 0;
    std::size_t longestBeforeAppend = 0;
    int appended = 0;
    int untrimmedSteps = 0;
    glm::vec3 windowStart = parts.body->position();
    glm::vec3 last = windowStart;
    for (int window = 0; window < kWindows; ++window) {
        for (int i = 0; i < static_cast<int>(kWindow / kStep); ++i) {
            const std::size_t before = car.waypoints.size();
            const bool trimDue = before > CarAI::kTrimAbove && car.currentWayPoint >= 2;
            step();
            const std::size_t after = car.waypoints.size();
            if (after >= before + (trimDue ? 0 : 1)) {
                ++appended;
                longestBeforeAppend = std::max(longestBeforeAppend, before);
            } else if (trimDue && after != before - 1) {
                ++untrimmedSteps;
            }
            longest = std::max(longest, after);
            const glm::vec3 now = parts.body->position();
            travelled += glm::distance(now, last);
            last = now;
        }
        const float moved = glm::distance(last, windowStart);
        leastMoved = std::min(leastMoved, moved);
        stuckWindows += moved < 5.0f ? 1 : 0;
        windowStart = last;
    }
    std::printf(
        "travelled %.0f m on %d paths; least moved in %.0f s: %.1f m; waypoint list at most %zu before "
        "a path was appended, %zu with it\n",
        travelled, appended, kWindow, leastMoved, longestBeforeAppend, longest);
    EXPECT_EQ(stuckWindows, 0) << "windows of " << kWindow << " s in which the car moved less than 5 m";
    EXPECT_GT(appended, 20);
    // Paths are asked for with three waypoints left and passed ones are dropped above 30, so a path is
    // always appended to at most 33; the list then shrinks by one a step.
    EXPECT_LE(longestBeforeAppend, 33u);
    EXPECT_EQ(untrimmedSteps, 0);
    const glm::vec3 end = parts.body->position();
    EXPECT_TRUE(end.x >= 0.0f && end.x <= city.size() && end.z >= 0.0f && end.z <= city.size());
    EXPECT_GT(car.transform().up().y, 0.9f) << "still on its wheels";
}

TEST_F(PatrolTest, ARouteEndingFacingTheCityEdgeStaysBrakedAndKeepsAsking) {
    buildCity();
    // At the east end of a cross street, facing the edge: every way on starts 90 degrees off or more.
    // The route ends on a street's middle patch, so the car's areas include it: paths from there are
    // found, and it is the angle that turns them down.
    CarParts parts = buildCar({200, 0, 125}, 90, [](CarAI& car) {
        car.Debugger = true;
        car.NavMeshLayers = {"StreetMiddle", "Road"};
    });
    CarAI& car = *parts.car;
    car.waypoints = {{195, 0, 125}, {205, 0, 125}};
    car.currentWayPoint = 2;
    simulate(0.5f);
    const glm::vec3 before = parts.body->position();
    const int outsideBefore = log.count(kRandomOutside);
    const int invalidBefore = log.count(kRandomInvalid);
    constexpr int kSteps = 500; // 10 s
    step(kSteps);
    const int outside = log.count(kRandomOutside) - outsideBefore;
    const int invalid = log.count(kRandomInvalid) - invalidBefore;
    std::printf("%d paths outside AIFOV, %d invalid\n", outside, invalid);
    EXPECT_EQ(log.count(kRandomDone), 0) << "no path lies within AIFOV";
    EXPECT_EQ(outside + invalid, kSteps) << "one try a step";
    EXPECT_GT(outside, kSteps / 5) << "tries find a path and turn it down for its angle";
    EXPECT_FALSE(car.allowMovement);
    EXPECT_EQ(car.waypoints.size(), 2u);
    EXPECT_LT(glm::distance(parts.body->position(), before), 0.05f) << "braked where it stands";
}

} // namespace
} // namespace traffic_test
