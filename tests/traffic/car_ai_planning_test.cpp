// The path side of CarAI: area mask, path acceptance, waypoint reaching and list trimming.
#include "traffic_fixture.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace traffic_test {
namespace {

// Builds a car in a small scene, lets the simulation step or calls CarAI's planning methods
// directly, and reads the result from the waypoint list, the index followed, the wheel brakes and
// the log. Settings that must hold from the start go into buildCar's callback, while waypoints and
// destinations are set on the finished car. The log texts stand for the outcome of a planning try,
// so counting them tells how many tries were made and how each ended. That only works with
// Debugger on, since CarAI logs nothing without it. Where a first step leaves lines or waypoints
// behind, a test clears them before it counts.
constexpr const char* kRandomInvalid = "Failed to generate a random path. Invalid Path. Generating a new one";
constexpr const char* kRandomOutside =
    "Failed to generate a random path. Waypoints are outside the AIFOV. Generating a new one";
constexpr const char* kRandomDone = "Random Path generated successfully";
constexpr const char* kCustomInvalid = "Failed to generate a Custom path. Invalid Path. Generating a new one";
constexpr const char* kCustomOutside =
    "Failed to generate a Custom path. Waypoints are outside the AIFOV. Generating a new one";
constexpr const char* kCustomDone = "Custom Path generated successfully";
constexpr const char* kHeld = "No custom destination assigned and Patrol is set to false";

// Leaves out y, so a nose above the floor can be compared with a path point on it: (0, 1, 0) and
// (3, 0, 4) are 5 m apart.
float horizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class PlanningTest : public TrafficTest {
protected:
    // Returns a reference so that a test can keep the object's address in CustomDestination and
    // later move the object, which changes where the next path leads without assigning the pointer
    // again.
    engine::GameObject& marker(glm::vec3 position) {
        engine::GameObject& object = engine.createObject("destination");
        object.transform().setPosition(position);
        return object;
    }
};

// Looks members up by string, so renaming a field or operation, or dropping it from the class
// description, fails here even though the C++ code still compiles. The spelling has to match
// exactly.
TEST_F(PlanningTest, ToolsReachEveryFieldByItsName) {
    const engine::ComponentClass& carClass = engine::componentClassOf<CarAI>();
    for (const char* name : {"frontLeft",     "frontRight",       "backLeft",         "backRight",
                             "wheelFL",       "wheelFR",          "wheelBL",          "wheelBR",
                             "carFront",      "NavMeshLayers",    "MaxSteeringAngle", "MaxRPM",
                             "ShowGizmos",    "Debugger",         "Patrol",           "CustomDestination",
                             "move",          "PostionToFollow",  "currentWayPoint",  "AIFOV",
                             "allowMovement", "NavMeshLayerBite", "waypoints",        "LocalMaxSpeed",
                             "MovementTorque"}) {
        EXPECT_NE(carClass.findField(name), nullptr) << name;
    }
    for (const char* name : {"StopTheCar", "ResumeCar", "ApplyBrakes", "RandomPath"}) {
        EXPECT_NE(carClass.findOperation(name), nullptr) << name;
    }
    const engine::ComponentClass& sensorClass = engine::componentClassOf<SensorManager>();
    EXPECT_NE(sensorClass.findField("carAI"), nullptr);
    EXPECT_NE(sensorClass.findField("tagName"), nullptr);

    CarParts parts = buildCar({0, 0, 0}, 0);
    // Written through the C++ member and read back through the description, which shows that the
    // named field refers to the live member of this car.
    parts.car->MaxRPM = 180;
    const engine::FieldValue value = carClass.findField("MaxRPM")->read(*parts.car);
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(value.get<int>(), nullptr);
    EXPECT_EQ(*value.get<int>(), 180);
}

// One row of the mask table. The text in what also becomes the test's name, so it must be unique
// and hold nothing but letters, digits and spaces.
struct BiteCase {
    const char* what;
    std::vector<std::string> layers;
    std::int64_t expected; // as the 32-bit mask reads when widened
};

class NavMeshLayerBiteTest : public PlanningTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(NavMeshLayerBiteTest, SumsTheBitOfEveryListedArea) {
    useMesh(openMesh());
    // The list is in place before the first step; the mask is read after that step.
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) { car.NavMeshLayers = GetParam().layers; });
    step();
    // The mask is a sum of powers of two held in 32 bits. Road and an unknown name give 2 +
    // (-2147483648) = -2147483646, which is why the expected values with bit 31 set are negative.
    EXPECT_EQ(parts.car->NavMeshLayerBite, GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, NavMeshLayerBiteTest,
    ::testing::Values(
        // "AllAreas" first means every area, whatever follows.
        BiteCase{"all areas", {"AllAreas"}, -1}, BiteCase{"all areas first", {"AllAreas", "Road"}, -1},
        // An absent list counts as every area.
        BiteCase{"no names", {}, -1},
        // Walkable is area 0, Road 1, Grass 2.
        BiteCase{"walkable", {"Walkable"}, 1}, BiteCase{"road", {"Road"}, 2},
        BiteCase{"road and grass", {"Road", "Grass"}, 6},
        // Added, not or-ed: twice 2^1 carries into 2^2.
        BiteCase{"road twice", {"Road", "Road"}, 4},
        // An unknown name is area -1, which adds bit 31.
        BiteCase{"unknown", {"Nowhere"}, std::numeric_limits<std::int32_t>::min()},
        BiteCase{"road and unknown", {"Road", "Nowhere"}, std::numeric_limits<std::int32_t>::min() + 2},
        // "AllAreas" later in the list is just a name the mesh does not know.
        BiteCase{"all areas second", {"Road", "AllAreas"}, std::numeric_limits<std::int32_t>::min() + 2}),
    [](const ::testing::TestParamInfo<BiteCase>& info) {
        // Test names cannot contain spaces, so "road and grass" becomes "road_and_grass".
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(PlanningTest, WithAllAreasFirstRandomDestinationsAreSoughtInBit31AndNeverFound) {
    useMesh(openMesh());
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) {
        car.NavMeshLayers = {"AllAreas", "Road"};
        car.Debugger = true;
    });
    step(20);
    // As many failures as steps: a failed try is neither repeated within its step nor followed by
    // a pause.
    EXPECT_EQ(log.count(kRandomInvalid), 20);
    EXPECT_TRUE(parts.car->waypoints.empty());

    // The mask itself allows every area: a path to a given destination is found.
    parts.car->CustomDestination = &marker({0, 0, 30});
    step();
    EXPECT_EQ(log.count(kCustomDone), 1);
    // The two corners of a straight path, a length that a custom path may have and a random one
    // may not.
    EXPECT_EQ(parts.car->waypoints.size(), 2u);
}

TEST_F(PlanningTest, FirstPathStartsAtCarFrontAndTwoCornersAreEnoughForACustomPath) {
    useMesh(openMesh());
    ground();
    CarParts parts = buildCar({0, 0, -10}, 0, [](CarAI& car) { car.Debugger = true; });
    // Seen from the car's position the marker lies 40 m ahead and 5 m aside, about 7 degrees off
    // the heading, so the angle check cannot be what decides here.
    parts.car->CustomDestination = &marker({5, 0, 30});
    step();
    ASSERT_EQ(parts.car->waypoints.size(), 2u) << "an open floor gives a straight path";
    EXPECT_EQ(log.count(kCustomDone), 1);
    // Measured against carFront and not the body's position: with an empty list the path begins at
    // the nose.
    EXPECT_LT(horizontalDistance(parts.car->waypoints[0], parts.front->transform().position()), 0.05f);
    EXPECT_LT(horizontalDistance(parts.car->waypoints[1], {5, 0, 30}), 0.05f);
}

TEST_F(PlanningTest, APathThatBeginsBackwardsIsRejectedAndRetriedEveryStep) {
    useMesh(openMesh());
    ground();
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) { car.Debugger = true; });
    // Straight behind the car, 180 degrees off its heading.
    engine::GameObject& destination = marker({0, 0, -30});
    parts.car->CustomDestination = &destination;
    step(5);
    EXPECT_EQ(log.count(kCustomOutside), 5);
    EXPECT_TRUE(parts.car->waypoints.empty());
    // With no path accepted the car is held by full brake torque on all four wheels, so the nose
    // read below stays a valid centre for the angles.
    EXPECT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.brakeTorque() == 5000.0f; }));

    // 59 degrees off the heading still passes a 60 degree cone; 61 does not.
    const glm::vec3 nose = parts.front->transform().position();
    // Gives a point 30 m from the nose, turned from +z, the car's heading, toward +x. at(0) lies
    // straight ahead; at(61) lies about 26.2 m aside and 14.5 m ahead.
    const auto at = [&](float degrees) {
        const float radians = glm::radians(degrees);
        return nose + glm::vec3(std::sin(radians), 0.0f, std::cos(radians)) * 30.0f;
    };
    // Only the marker moves; the next step plans to its new position because the car still holds
    // its address. The count of rejected paths goes from 5 to 6.
    destination.transform().setPosition(at(61.0f));
    step();
    EXPECT_EQ(log.count(kCustomOutside), 6);
    destination.transform().setPosition(at(59.0f));
    step();
    EXPECT_EQ(log.count(kCustomDone), 1);
    EXPECT_EQ(parts.car->waypoints.size(), 2u);
}

// On an open floor each path is a straight line with a start and an end. Random paths need at
// least three corners, so all 100 tries fail on their length, whatever destination was drawn.
TEST_F(PlanningTest, ARandomPathWithTwoCornersIsAlwaysRejected) {
    useMesh(openMesh());
    ground();
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) { car.Debugger = true; });
    step(100);
    EXPECT_EQ(log.count(kRandomInvalid), 100);
    EXPECT_EQ(log.count(kRandomDone), 0);
    EXPECT_TRUE(parts.car->waypoints.empty());
}

TEST_F(PlanningTest, RandomCalculationAcceptsAPathTurningAheadAndRejectsOneGoingBack) {
    useMesh(ringMesh());
    ground();
    // On the south side of the ring, heading east.
    CarParts parts = buildCar({-5, 0, -25}, 90, [](CarAI& car) { car.Debugger = true; });
    // Needed for NavMeshLayerBite, which is handed to Calculate below. The same step also lets the
    // car plan for itself, so its log lines and any waypoints are cleared before the direct calls
    // are judged.
    step();
    log.clear();
    CarAI& car = *parts.car;
    car.waypoints.clear();
    const glm::vec3 source{-5, 0, -25};
    // A unit vector along the car's heading. Source and heading are passed in, so the calls below
    // do not depend on where the nose has settled.
    const glm::vec3 east{1, 0, 0};
    // The west side: the short way round starts westward, behind the car.
    EXPECT_FALSE(car.Calculate(CarAI::PathKind::Random, {-25, 0, 10}, source, east, car.NavMeshLayerBite));
    EXPECT_EQ(log.count(kRandomOutside), 1);
    EXPECT_TRUE(car.waypoints.empty());
    // The east side: round the south-east corner, ahead.
    EXPECT_TRUE(car.Calculate(CarAI::PathKind::Random, {25, 0, 10}, source, east, car.NavMeshLayerBite));
    EXPECT_EQ(log.count(kRandomDone), 1);
    // The start, at least one point at the corner and the destination.
    ASSERT_GE(car.waypoints.size(), 3u);
    EXPECT_LT(horizontalDistance(car.waypoints.front(), source), 0.05f);
    EXPECT_LT(horizontalDistance(car.waypoints.back(), {25, 0, 10}), 0.05f);
    // Straight along the south side: two corners are never enough for a random path.
    EXPECT_FALSE(car.Calculate(CarAI::PathKind::Random, {15, 0, -25}, source, east, car.NavMeshLayerBite));
    // The destination is straight ahead, at 0 degrees, so the angle cannot be the cause: the
    // number of corners alone turns this path down.
    EXPECT_EQ(log.count(kRandomInvalid), 1);
}

TEST_F(PlanningTest, PatrollingCarPlansItsFirstRandomPathFromItsNoseWithinTheCone) {
    useMesh(ringMesh());
    ground();
    CarParts parts = buildCar({-5, 0, -25}, 90, [](CarAI& car) { car.Debugger = true; });
    int steps = 0;
    // Destinations are drawn at random, so the number of tries varies. The cap of 500 steps makes
    // a car that finds nothing fail the test instead of hanging it.
    while (parts.car->waypoints.empty() && steps < 500) {
        step();
        ++steps;
    }
    ASSERT_FALSE(parts.car->waypoints.empty()) << "no random path in 500 attempts";
    EXPECT_GT(log.count(kRandomInvalid) + log.count(kRandomOutside), 0) << "attempts before the success";
    // Exactly one, because the loop ends with the first step that leaves waypoints in the list.
    EXPECT_EQ(log.count(kRandomDone), 1);
    const auto& w = parts.car->waypoints;
    const glm::vec3 nose = parts.front->transform().position();
    EXPECT_LT(horizontalDistance(w.front(), nose), 0.3f);
    // Guards the read of w[2] below.
    ASSERT_GE(w.size(), 3u);
    // It is enough that one of the two points after the start lies within the cone. A path may
    // begin with a short piece to the side and still lead ahead.
    EXPECT_TRUE(parts.car->CheckForAngle(w[1], w[0], parts.front->transform().forward()) ||
                parts.car->CheckForAngle(w[2], w[0], parts.front->transform().forward()));
}

// The arguments are the point, the source and the heading. The direction from source to point is
// made a unit vector, multiplied with the heading as given, clamped and turned into an angle by
// acos, which is held against the 60 degree cone. The first two checks give products of 1 and -1,
// so 0 and 180 degrees.
TEST_F(PlanningTest, CheckForAngleClampsTheProductButDoesNotNormaliseTheHeading) {
    CarParts parts = buildCar({0, 0, 0}, 0);
    const CarAI& car = *parts.car;
    EXPECT_TRUE(car.CheckForAngle({0, 0, 10}, {0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(car.CheckForAngle({0, 0, -10}, {0, 0, 0}, {0, 0, 1}));
    // Straight ahead along some lines the product of the two unit vectors rounds to just above 1.
    glm::vec3 ahead{0.0f};
    glm::vec3 heading{0.0f};
    // Searches for a direction whose product with itself exceeds 1 through rounding. Without the
    // clamp acos would return NaN for it, a comparison with NaN is false, and a point straight
    // ahead would be turned down.
    for (int i = 1; i < 200 && glm::dot(heading, heading) <= 1.0f; ++i) {
        ahead = {0.37f * static_cast<float>(i), 0.0f, 3.39f};
        heading = ahead / glm::length(ahead);
    }
    // If the search found nothing, the next check would pass without having tested the clamp.
    ASSERT_GT(glm::dot(heading, heading), 1.0f) << "no line rounds above 1 here";
    EXPECT_TRUE(car.CheckForAngle(ahead, {0, 0, 0}, heading));
    // A heading longer than 1 gives a product above 1, which counts as straight ahead.
    EXPECT_TRUE(car.CheckForAngle({0, 0, 10}, {0, 0, 0}, {0, 0, 1.5f}));
    // A shorter heading widens the angle: 0.4 gives acos(0.4), about 66 degrees.
    EXPECT_FALSE(car.CheckForAngle({0, 0, 10}, {0, 0, 0}, {0, 0, 0.4f}));
    // A point on the source has no direction: 90 degrees.
    EXPECT_FALSE(car.CheckForAngle({0, 0, 0}, {0, 0, 0}, {0, 0, 1}));
}

// One distance and the index expected after a single call: 1 when the first waypoint counts as
// reached, 0 when it does not.
struct ReachCase {
    float distance; // m from carFront to the first waypoint
    int expectedIndex;
};

class WaypointReachTest : public PlanningTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(WaypointReachTest, AWaypointIsReachedCloserThanTwoMetres) {
    // Without Patrol and without a destination nothing is planned, so the list set below is not
    // added to.
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) { car.Patrol = false; });
    step();
    CarAI& car = *parts.car;
    const glm::vec3 nose = parts.front->transform().position();
    // Five points keep the car clear of the limit at which it is held, the list's size minus 3.
    // After reaching the first point the index is 1, below 5 - 3 = 2. With four points the limit
    // would be 1 and allowMovement would turn false.
    car.waypoints = {nose + glm::vec3(0, 0, GetParam().distance), nose + glm::vec3(0, 0, 20),
                     nose + glm::vec3(0, 0, 40), nose + glm::vec3(0, 0, 60), nose + glm::vec3(0, 0, 80)};
    car.currentWayPoint = 0;
    // Called directly, without a step, so the car does not move and the distances in the table
    // hold.
    car.wayPointManager();
    EXPECT_EQ(car.currentWayPoint, GetParam().expectedIndex);
    // Still the first point, even where the index has moved on to 1: the point to follow is taken
    // before the index advances, and the next call picks up the new one.
    EXPECT_EQ(car.PostionToFollow, car.waypoints[0]);
    EXPECT_TRUE(car.allowMovement);
}

// 1.99 and 2.01 enclose the limit of 2 m, so a small change of it shows up in one of them.
INSTANTIATE_TEST_SUITE_P(Distances, WaypointReachTest,
                         ::testing::Values(ReachCase{0.5f, 1}, ReachCase{1.99f, 1}, ReachCase{2.01f, 0},
                                           ReachCase{5.0f, 0}));

TEST_F(PlanningTest, ReachingAWaypointAndPlanningCanHappenInOneStep) {
    useMesh(openMesh());
    ground();
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) { car.Debugger = true; });
    CarAI& car = *parts.car;
    step();
    log.clear();
    const glm::vec3 nose = parts.front->transform().position();
    // Point 1 lies 1 m from the nose, within reach, and index 1 is already at the planning limit
    // of 4 - 3 = 1. One call therefore has to advance the index to 2 and plan as well.
    car.waypoints = {nose - glm::vec3(0, 0, 10), nose - glm::vec3(0, 0, 1), nose + glm::vec3(0, 0, 1),
                     nose + glm::vec3(0, 0, 20)};
    car.currentWayPoint = 1;
    // Farther along the same line than the last waypoint, so the way on leads straight ahead and
    // passes the cone.
    car.CustomDestination = &marker(nose + glm::vec3(0, 0, 40));
    car.wayPointManager();
    EXPECT_EQ(car.currentWayPoint, 2);
    EXPECT_EQ(log.count(kCustomDone), 1);
    // The four points set above plus the two corners of the new path: planning appends and does
    // not replace.
    EXPECT_EQ(car.waypoints.size(), 6u);
}

// A list length and index before the call, and both after it. Here what appears in failure
// messages only, so it may hold punctuation.
struct TrimCase {
    const char* what;
    int count;
    int index;
    int expectedCount;
    int expectedIndex;
};

class ListOptimizerTest : public PlanningTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(ListOptimizerTest, DropsOnePassedPointAboveThirty) {
    CarParts parts = buildCar({0, 0, 0}, 0);
    CarAI& car = *parts.car;
    car.waypoints.clear();
    for (int i = 0; i < GetParam().count; ++i) {
        // Each point carries its own number as z, so comparing positions tells which point the
        // index refers to.
        car.waypoints.push_back({0.0f, 0.0f, static_cast<float>(i)});
    }
    car.currentWayPoint = GetParam().index;
    // Copied before the call, since trimming shifts the points inside the vector.
    const glm::vec3 followed = car.waypoints[static_cast<std::size_t>(GetParam().index)];
    car.ListOptimizer();
    EXPECT_EQ(static_cast<int>(car.waypoints.size()), GetParam().expectedCount) << GetParam().what;
    EXPECT_EQ(car.currentWayPoint, GetParam().expectedIndex) << GetParam().what;
    // The rule trimming must keep: dropping the front point and lowering the index by one go
    // together. From 31 points at index 2 to 30 at index 1, the point followed has z = 2 both
    // times.
    EXPECT_EQ(car.waypoints[static_cast<std::size_t>(car.currentWayPoint)], followed) << GetParam().what;
}

// Trimming needs more than 30 points and an index of at least 2; the first three rows sit on
// either side of both limits. The last shows that a long list loses a single point per call.
INSTANTIATE_TEST_SUITE_P(Lists, ListOptimizerTest,
                         ::testing::Values(TrimCase{"31 points, index 2: trimmed", 31, 2, 30, 1},
                                           TrimCase{"31 points, index 1: kept", 31, 1, 31, 1},
                                           TrimCase{"30 points: kept", 30, 5, 30, 5},
                                           TrimCase{"40 points: one per call", 40, 10, 39, 9}));

TEST_F(PlanningTest, TrimmingDuringAStepKeepsThePointFollowed) {
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) { car.Patrol = false; });
    step();
    CarAI& car = *parts.car;
    car.waypoints.clear();
    for (int i = 0; i < 31; ++i) {
        // The nearest point is 50 m away, so none is reached during the step and a change of the
        // index can come from trimming alone.
        car.waypoints.push_back({0.0f, 0.0f, 50.0f + static_cast<float>(i) * 10.0f});
    }
    car.currentWayPoint = 2;
    step();
    EXPECT_EQ(car.waypoints.size(), 30u);
    EXPECT_EQ(car.currentWayPoint, 1);
    // Index 2 before the step: 50 + 2 * 10 = 70. The next line finds the same point at index 1.
    EXPECT_EQ(car.PostionToFollow, glm::vec3(0.0f, 0.0f, 70.0f));
    EXPECT_EQ(car.waypoints[1], car.PostionToFollow);
}

TEST_F(PlanningTest, WithoutDestinationOrPatrolTheCarLogsEveryStepAndStaysBraked) {
    useMesh(openMesh());
    ground();
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) {
        car.Patrol = false;
        car.Debugger = true;
    });
    // Half a second for the car to settle on its wheels, so that the position taken next is a
    // resting one.
    step(25);
    const glm::vec3 settled = parts.body->position();
    for (int i = 0; i < 50; ++i) {
        step();
        // Checked after each step, not just at the end, so that a brake released for one step is
        // noticed; the assertion stops at the first such step.
        ASSERT_TRUE(
            allWheels(parts, [](const engine::WheelCollider& w) { return w.brakeTorque() == 5000.0f; }));
        ASSERT_FALSE(parts.car->allowMovement);
    }
    // One line for each of the 25 + 50 steps.
    EXPECT_EQ(log.count(engine::log::Level::Information, kHeld), 75);
    EXPECT_EQ(log.lines().size(), 75u) << "nothing but the held line";
    EXPECT_TRUE(parts.car->waypoints.empty());
    EXPECT_LT(glm::distance(parts.body->position(), settled), 0.01f);
}

TEST_F(PlanningTest, TheLogStaysSilentWithoutDebuggerAndCriticalLinesAreErrors) {
    useMesh(openMesh());
    CarParts parts = buildCar({0, 0, 0}, 0, [](CarAI& car) { car.Patrol = false; });
    // Steps in which a held car would log its line each time if Debugger were on.
    step(10);
    // The critical flag picks the level of a line; it does not get past the Debugger switch.
    parts.car->debug("critical", true);
    EXPECT_TRUE(log.lines().empty());

    parts.car->Debugger = true;
    parts.car->debug("critical", true);
    parts.car->debug("plain", false);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, engine::log::Level::Error);
    EXPECT_EQ(log.lines()[1].level, engine::log::Level::Information);
}

TEST_F(PlanningTest, AHeldCarWithAPathFromOutsideDrivesUntilThreePointsRemain) {
    useMesh(openMesh());
    ground();
    CarParts parts = buildCar({0, 0, -40}, 0, [](CarAI& car) { car.Patrol = false; });
    step(25);
    CarAI& car = *parts.car;
    car.waypoints.clear();
    for (int i = 1; i <= 5; ++i) {
        // Points at z = -32, -24, -16, -8 and 0, 8 m apart in front of a car that starts at -40.
        car.waypoints.push_back({0.0f, 0.0f, -40.0f + 8.0f * static_cast<float>(i)});
    }
    car.currentWayPoint = 0;
    simulate(30.0f);
    // Points 0 and 1 are reached, which moves the index to 5 - 3 = 2. There a new path would be
    // due, and with neither Patrol nor a destination the car is held instead.
    EXPECT_EQ(car.currentWayPoint, 2) << "index at the number of waypoints minus 3";
    EXPECT_FALSE(car.allowMovement);
    EXPECT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.brakeTorque() == 5000.0f; }));
    // Reaching point 1 is what triggers the brakes, so the nose comes to rest near it; 6 m leaves
    // room for the 2 m reach and the braking distance.
    EXPECT_LT(glm::distance(parts.front->transform().position(), car.waypoints[1]), 6.0f);
}

} // namespace
} // namespace traffic_test
