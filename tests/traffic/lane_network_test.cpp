// Lane graphs: validation, lookups along a lane, and the lanes made from road graphs and grids.
#include "traffic/grid_lanes.hpp"
#include "traffic/lane_network.hpp"
#include "traffic/road_lanes.hpp"
#include "traffic/traffic_spawn.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace traffic_test {
namespace {

using traffic::LaneNetwork;

// Builds small lane networks by hand, and larger ones from road graphs and grids, and checks them
// as plain geometry without running a simulation. A network is filled in order: addLane returns
// the lane's index, counted from 0, and connect and addCrossing then refer to lanes by it. Bad
// input is accepted while building and reported by validate, which gives its reason as text. The
// lookups turn a distance along a lane into a point, a heading and a segment, and the generated
// networks are judged through the same accessors. Placing cars along the lanes comes last.
struct ValidationCase {
    const char* what;
    // Receives an empty network, so the first lane it adds has index 0.
    std::function<void(LaneNetwork&)> build;
    const char* problem; // part of the message, empty when valid
};

class LaneValidationTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(LaneValidationTest, RefusesNetworksOnWhichTrafficCouldNotDriveForEver) {
    LaneNetwork lanes;
    GetParam().build(lanes);
    std::string problem;
    const bool valid = lanes.validate(&problem);
    // An empty problem text marks the row as valid, so this compares the verdict in both
    // directions.
    EXPECT_EQ(valid, std::string(GetParam().problem).empty()) << GetParam().what << ": " << problem;
    // Searching for an empty text succeeds in any string, so this line adds nothing for the valid
    // row and checks the reason for the others.
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Networks, LaneValidationTest,
    ::testing::Values(ValidationCase{"a loop",
                                     [](LaneNetwork& l) {
                                         // The lane becomes its own successor, which is enough for
                                         // a network without an end. Its last point lies 10 m from
                                         // its first, so validate accepts a link between lanes
                                         // that do not touch.
                                         l.connect(l.addLane({{0, 0, 0}, {10, 0, 0}}), 0);
                                     },
                                     ""},
                      ValidationCase{"nothing", [](LaneNetwork&) {}, "no lanes"},
                      ValidationCase{"a dead end",
                                     [](LaneNetwork& l) {
                                         const int a = l.addLane({{0, 0, 0}, {10, 0, 0}});
                                         const int b = l.addLane({{10, 0, 0}, {20, 0, 0}});
                                         // Only a leads on. b, index 1, has no successor and is
                                         // the lane the message names.
                                         l.connect(a, b);
                                     },
                                     "lane 1 is a dead end"},
                      ValidationCase{"one point",
                                     [](LaneNetwork& l) {
                                         // Linked to itself like the valid loop, so that the
                                         // number of points is the only thing wrong; the rows
                                         // below do the same.
                                         l.connect(l.addLane({{0, 0, 0}}), 0);
                                     },
                                     "fewer than two"},
                      ValidationCase{"a repeated point",
                                     [](LaneNetwork& l) {
                                         // The message names the later of the two equal points,
                                         // index 1.
                                         l.connect(l.addLane({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}}), 0);
                                     },
                                     "repeats point 1"},
                      ValidationCase{"a missing successor",
                                     [](LaneNetwork& l) {
                                         // Only lane 0 exists. connect takes the index 3 as it is,
                                         // and the gap comes to light in validate.
                                         l.connect(l.addLane({{0, 0, 0}, {5, 0, 0}}), 3);
                                     },
                                     "names a missing lane"},
                      ValidationCase{"no speed",
                                     [](LaneNetwork& l) {
                                         // The second argument is the speed limit; rows that leave
                                         // it out get a default that validate accepts.
                                         l.connect(l.addLane({{0, 0, 0}, {5, 0, 0}}, 0.0f), 0);
                                     },
                                     "no positive speed limit"},
                      ValidationCase{"a crossing past the end",
                                     [](LaneNetwork& l) {
                                         l.connect(l.addLane({{0, 0, 0}, {5, 0, 0}}), 0);
                                         // The zone runs from 6 m to 8 m on a lane 5 m long, so it
                                         // begins beyond the end.
                                         l.addCrossing(0, 6.0f, 8.0f, 2.0f);
                                     },
                                     "crossing outside"}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// An L-shaped lane of two 10 m segments, where 15 m along means 5 m into the second segment.
TEST(LaneNetworkTest, PointsAlongALaneFollowItsSegmentsWithAForwardHint) {
    LaneNetwork lanes;
    const int lane = lanes.addLane({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    EXPECT_FLOAT_EQ(lanes.length(lane), 20.0f);
    // Passed by reference as a hint and updated by each call. It lets a caller that moves forward
    // go on from the last segment found.
    int segment = 0;
    glm::quat heading;
    EXPECT_EQ(lanes.pointAt(lane, 4.0f, segment, heading), glm::vec3(4, 0, 0));
    EXPECT_EQ(segment, 0);
    // The heading is a rotation that turns +z into the lane's direction. Comparing the turned
    // vector avoids comparing quaternions, of which two with opposite signs mean the same
    // rotation.
    EXPECT_LT(glm::distance(heading * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 1e-5f);
    EXPECT_EQ(lanes.pointAt(lane, 15.0f, segment, heading), glm::vec3(10, 0, 5));
    EXPECT_EQ(segment, 1);
    EXPECT_LT(glm::distance(heading * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 1e-5f);
    // A smaller distance than the hint's segment starts over; distances off the lane are clamped.
    EXPECT_EQ(lanes.pointAt(lane, 2.0f, segment, heading), glm::vec3(2, 0, 0));
    EXPECT_EQ(lanes.pointAt(lane, -3.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(lanes.pointAt(lane, 99.0f), glm::vec3(10, 0, 10));
}

TEST(LaneNetworkTest, TheSegmentForADistanceGivesPointAtsPointHeadingAndHint) {
    LaneNetwork lanes;
    // Seven pieces of differing direction, so a wrong segment shows in both point and heading.
    const int lane = lanes.addLane(LaneNetwork::curve({0, 0, 0}, {7, 0, 1}, {9, 0, 9}, 7));
    ASSERT_EQ(lanes.segmentCount(lane), 7);
    const float length = lanes.length(lane);
    // Forward in small steps, then onto segment ends exactly, back to the start and off both ends.
    std::vector<float> distances;
    for (float d = 0.0f; d < length; d += 0.37f) {
        distances.push_back(d);
    }
    int walk = 0;
    // Walks from segment to segment and notes both ends of each. The body still runs for the last
    // segment, because walk reaches that index inside it.
    for (float d = 0.0f; walk < lanes.segmentCount(lane) - 1;) {
        const traffic::LaneSegment& piece = lanes.segmentAt(lane, d, walk);
        distances.push_back(piece.from);
        distances.push_back(piece.to);
        // The smallest float above the segment's end, so the next lookup falls into the following
        // segment. Asking for the shared end itself could return the same segment again, and the
        // loop would not end.
        d = std::nextafter(piece.to, length);
    }
    // 0.5 comes right after the lane's end and makes the hints start over; the others lie before
    // the start, on the end and beyond it.
    distances.insert(distances.end(), {0.5f, -2.0f, length, length + 3.0f});
    // Separate hints, so that neither lookup profits from the other's search.
    int pointHint = 0;
    int segmentHint = 0;
    for (float d : distances) {
        glm::quat heading;
        const glm::vec3 point = lanes.pointAt(lane, d, pointHint, heading);
        const traffic::LaneSegment& piece = lanes.segmentAt(lane, d, segmentHint);
        EXPECT_EQ(segmentHint, pointHint) << "at " << d;
        // Compared exactly, without a tolerance, so both lookups have to do the same arithmetic.
        // pointAt clamps the distance itself, whereas at() is handed a clamped one here.
        EXPECT_EQ(piece.at(std::clamp(d, 0.0f, length)), point) << "at " << d;
        EXPECT_EQ(piece.heading, heading) << "at " << d;
        EXPECT_LE(piece.from, std::clamp(d, 0.0f, length)) << "at " << d;
    }
}

TEST(LaneNetworkTest, CrossingsAreKeptInOrderAndNeverStopTraffic) {
    LaneNetwork lanes;
    const int lane = lanes.addLane({{0, 0, 0}, {50, 0, 0}});
    // Added with the farther zone first, so the order read back below comes from sorting by start.
    lanes.addCrossing(lane, 30.0f, 34.0f, 2.0f);
    lanes.addCrossing(lane, 10.0f, 12.0f, 0.0f);
    const auto zones = lanes.crossings(lane);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].start, 10.0f);
    // Asked for with speed 0, at which cars would stop and not go on; it is raised to the minimum.
    EXPECT_EQ(zones[0].speed, LaneNetwork::kMinimumCrossingSpeed);
    EXPECT_EQ(zones[1].start, 30.0f);
}

TEST(LaneNetworkTest, CurvesRunFromStartToEndBentTowardTheControlPoint) {
    const auto points = LaneNetwork::curve({0, 0, 0}, {10, 0, 0}, {10, 0, 10}, 4);
    // Four pieces have five points, both ends included.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), glm::vec3(0, 0, 0));
    EXPECT_EQ(points.back(), glm::vec3(10, 0, 10));
    // The middle of a quadratic curve weighs start, control and end by 1/4, 1/2 and 1/4: x = 5 +
    // 2.5 = 7.5 and z = 2.5.
    EXPECT_LT(glm::distance(points[2], glm::vec3(7.5f, 0, 2.5f)), 1e-5f);
}

TEST(RoadLanesTest, AStreetBetweenTwoRoadEndsIsALoopOfTwoLanesAndTwoUTurns) {
    traffic::RoadGraph graph;
    graph.nodes = {{0, 0, 0}, {50, 0, 0}};
    graph.streets = {{0, 1}};
    graph.crossings = {{0, 25.0f, 4.0f, 2.0f}};
    std::string error;
    const LaneNetwork lanes = traffic::roadLaneNetwork(graph, &error);
    ASSERT_TRUE(lanes.validate(&error)) << error;
    // Two lanes for the street and one U-turn at each end, since a road end leads nowhere else.
    ASSERT_EQ(lanes.laneCount(), 4);
    // Driving on the right: east-bound on the south side (-z), west-bound on the north side.
    EXPECT_EQ(lanes.points(0).front(), glm::vec3(5, 0, -2.5f));
    EXPECT_EQ(lanes.points(0).back(), glm::vec3(45, 0, -2.5f));
    EXPECT_EQ(lanes.points(1).front(), glm::vec3(45, 0, 2.5f));
    EXPECT_EQ(lanes.points(1).back(), glm::vec3(5, 0, 2.5f));
    for (int uTurn : {2, 3}) {
        // Half a circle of radius 2.5 m, about 7.85 m. The tolerance allows for the curve being
        // made of straight pieces.
        EXPECT_NEAR(lanes.length(uTurn), 3.1416f * 2.5f, 0.1f);
        EXPECT_EQ(lanes.crossings(uTurn).size(), 1u);
    }
    // The crossing sits in the street's middle on both lanes.
    for (int lane : {0, 1}) {
        ASSERT_EQ(lanes.crossings(lane).size(), 1u);
        // The graph measures from the node, the lane from its own start 5 m further on: 25 - 5 =
        // 20, and half the 4 m width to each side gives 18 to 22. At the middle of the street both
        // directions get the same figures.
        EXPECT_FLOAT_EQ(lanes.crossings(lane)[0].start, 18.0f);
        EXPECT_FLOAT_EQ(lanes.crossings(lane)[0].end, 22.0f);
    }
    EXPECT_EQ(lanes.successors(0).size(), 1u);
    // The first lookup gives the U-turn at the east end, the second the lane it leads into.
    EXPECT_EQ(lanes.successors(lanes.successors(0)[0])[0], 1) << "east-bound turns round into west-bound";
}

TEST(RoadLanesTest, ACrossingNearAStreetsStartIsCutAtTheLaneStart) {
    traffic::RoadGraph graph;
    graph.nodes = {{0, 0, 0}, {50, 0, 0}};
    graph.streets = {{0, 1}};
    graph.crossings = {{0, 6.0f, 4.0f, 2.0f}}; // 1 m along the forward lane, reaching 2 m each way
    const LaneNetwork lanes = traffic::roadLaneNetwork(graph);
    ASSERT_EQ(lanes.crossings(0).size(), 1u);
    // Uncut, the zone would run from 1 - 2 = -1 to 1 + 2 = 3. Only the part before the lane is
    // lost; the end stays at 3.
    EXPECT_EQ(lanes.crossings(0)[0].start, 0.0f);
    EXPECT_FLOAT_EQ(lanes.crossings(0)[0].end, 3.0f);
}

TEST(RoadLanesTest, BadGraphsGiveAnEmptyNetworkAndTheReason) {
    traffic::RoadGraph missing;
    missing.nodes = {{0, 0, 0}};
    // Names node 1, while node 0 is the only one.
    missing.streets = {{0, 1}};
    std::string error;
    EXPECT_EQ(traffic::roadLaneNetwork(missing, &error).laneCount(), 0);
    EXPECT_NE(error.find("missing node"), std::string::npos);

    traffic::RoadGraph tooShort;
    // Lanes begin 5 m from each node, so 8 m between nodes leaves no length for them.
    tooShort.nodes = {{0, 0, 0}, {8, 0, 0}};
    tooShort.streets = {{0, 1}};
    EXPECT_EQ(traffic::roadLaneNetwork(tooShort, &error).laneCount(), 0);
    EXPECT_NE(error.find("shorter than one road width"), std::string::npos);
}

TEST(RoadLanesTest, JunctionLanesTurnRightLeftAndStraightButNeverBack) {
    traffic::GridLaneSettings settings;
    // Two blocks each way make three junctions each way: four corners, four on the edges and one
    // in the centre.
    settings.blocksX = 2;
    settings.blocksZ = 2;
    const LaneNetwork lanes = traffic::gridLaneNetwork(settings);
    std::string error;
    ASSERT_TRUE(lanes.validate(&error)) << error;
    // 12 streets, two lanes each; junction lanes: 4 corners x 2, 4 edges x 6, centre x 12.
    EXPECT_EQ(lanes.laneCount(), 24 + 8 + 24 + 12);
    std::map<std::size_t, int> waysOn;
    // Street lanes take the first 24 indices; their successors are the lanes through the
    // junctions.
    for (int lane = 0; lane < 24; ++lane) {
        ++waysOn[lanes.successors(lane).size()];
        for (int through : lanes.successors(lane)) {
            EXPECT_LT(glm::distance(lanes.points(through).front(), lanes.points(lane).back()), 1e-4f);
            // A lane through a junction leads into a street lane, so two hops go from one street
            // to the next.
            const int next = lanes.successors(through)[0];
            EXPECT_LT(glm::distance(lanes.points(next).front(), lanes.points(through).back()), 1e-4f);
            const glm::vec3 in = glm::normalize(lanes.points(lane).back() - lanes.points(lane).front());
            const glm::vec3 out = glm::normalize(lanes.points(next).back() - lanes.points(next).front());
            // The product is about 1 straight on, 0 for a turn and -1 for going back, so -0.5
            // tells turns from U-turns.
            EXPECT_GT(glm::dot(in, out), -0.5f) << "no U-turn inside the grid";
            ASSERT_EQ(lanes.crossings(through).size(), 1u);
            EXPECT_EQ(lanes.crossings(through)[0].speed, settings.junctionSpeed);
            EXPECT_EQ(lanes.crossings(through)[0].start, 0.0f) << "the whole junction is a crossing zone";
            EXPECT_FLOAT_EQ(lanes.crossings(through)[0].end, lanes.length(through));
        }
    }
    EXPECT_EQ(waysOn[1], 8);  // two lanes into each corner
    EXPECT_EQ(waysOn[2], 12); // three into each edge junction
    EXPECT_EQ(waysOn[3], 4);  // four into the centre
}

TEST(GridLanesTest, TheGridStandsOnItsOriginAndSpansItsBlocks) {
    traffic::GridLaneSettings settings;
    settings.blocksX = 2;
    settings.blocksZ = 1;
    settings.origin = {100.0f, 2.0f, -50.0f};
    settings.blockPitch = 40.0f;
    settings.roadWidth = 10.0f;
    const LaneNetwork lanes = traffic::gridLaneNetwork(settings);
    // Starts beyond any point of the grid, so the first point visited replaces both bounds.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (int lane = 0; lane < lanes.laneCount(); ++lane) {
        // Covers junction lanes as well as street lanes, so a turn that swings out past the outer
        // lanes would widen the bounds and fail below.
        for (const glm::vec3& point : lanes.points(lane)) {
            EXPECT_NEAR(point.y, 2.0f, 1e-4f) << lane;
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    // The outer lanes run a quarter of the road width beside the outer centre lines.
    EXPECT_NEAR(low.x, 100.0f - 2.5f, 1e-3f);
    // Two blocks of 40 m from the origin at 100 put the last centre line at 180, and a quarter of
    // the 10 m road is 2.5. Along z the single block ends at -50 + 40 = -10.
    EXPECT_NEAR(high.x, 180.0f + 2.5f, 1e-3f);
    EXPECT_NEAR(low.z, -50.0f - 2.5f, 1e-3f);
    EXPECT_NEAR(high.z, -10.0f + 2.5f, 1e-3f);
}

TEST(SpreadPlacesTest, SpreadsCarsEvenlyAndKeepsTheirSpacing) {
    LaneNetwork lanes;
    // The lanes are not connected: places depend on lane lengths alone.
    lanes.addLane({{0, 0, 0}, {100, 0, 0}});
    lanes.addLane({{0, 0, 10}, {30, 0, 10}});
    const auto places = traffic::spreadPlaces(lanes, 13, 6.0f);
    ASSERT_EQ(places.size(), 13u);
    int onFirst = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        onFirst += places[i].lane == 0 ? 1 : 0;
        // Half the spacing stays free at both ends of a lane, so cars on either side of a join are
        // still 3 + 3 = 6 m apart.
        EXPECT_GE(places[i].distance, 3.0f);
        EXPECT_LE(places[i].distance, lanes.length(places[i].lane) - 3.0f);
        if (i > 0 && places[i].lane == places[i - 1].lane) {
            // Also fixes the order of the result: within a lane, places come with growing
            // distance.
            EXPECT_GE(places[i].distance - places[i - 1].distance, 6.0f);
        }
    }
    // 130 m for 13 cars is one per 10 m: ten on the 100 m lane and three on the 30 m lane.
    EXPECT_EQ(onFirst, 10);
    // 130 m at 10 m spacing hold 13 cars at most.
    EXPECT_EQ(traffic::spreadPlaces(lanes, 50, 10.0f).size(), 13u);
    // Asking for no cars gives an empty list.
    EXPECT_TRUE(traffic::spreadPlaces(lanes, 0, 10.0f).empty());
}

} // namespace
} // namespace traffic_test
