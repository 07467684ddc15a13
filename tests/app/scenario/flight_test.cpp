/*
 * Tests the steering law and the flight plan of a drone in a small simulation of its own. The
 * steering tests hand a state and a goal to steerToward and check the four deflections that come
 * back. The plan tests close a loop: ScanFlightPlan gets the drone's state and a BoxWorld to
 * probe, its axes move a SimulatedDrone, and the new state feeds the next update. The beam pitch
 * belongs to that loop too, as it rises while the plan holds the scan and is reported back in the
 * following inputs.
 */
#include "app/scenario/flight_controller.hpp"
#include "app/scenario/scan_flight_plan.hpp"
#include "engine/math/math.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using scenario::DroneResponse;
using scenario::DroneState;
using scenario::FlightGoal;
using scenario::steerToward;

// One row of the sign table. The test puts the drone at (0, 10, 0), so a goal with y = 10 is level
// with it and asks for no throttle.
struct SteerCase {
    const char* name;
    float headingDegrees;
    glm::vec3 goal;
    float goalHeading;
    // Expected signs of pitch, roll, yaw, throttle: +1, -1 or 0.
    int pitch, roll, yaw, throttle;
};

class SteerSigns : public ::testing::TestWithParam<SteerCase> {};

// Values within 1e-4 of zero count as rest. At a heading of 90 degrees the float cosine is not
// exactly 0, and without the dead band that rounding would show up as a deflection.
int sign(float value) {
    constexpr float kDead = 1e-4f;
    return value > kDead ? 1 : (value < -kDead ? -1 : 0);
}

TEST_P(SteerSigns, FollowTheAxisConventions) {
    const SteerCase& c = GetParam();
    DroneState drone;
    drone.position = {0.0f, 10.0f, 0.0f};
    drone.headingDegrees = c.headingDegrees;
    FlightGoal goal;
    goal.position = c.goal;
    goal.headingDegrees = c.goalHeading;
    const scenario::FlightAxesValues axes = steerToward(drone, goal, DroneResponse{});
    EXPECT_EQ(sign(axes.pitch), c.pitch);
    EXPECT_EQ(sign(axes.roll), c.roll);
    EXPECT_EQ(sign(axes.yaw), c.yaw);
    EXPECT_EQ(sign(axes.throttle), c.throttle);
}

// Two rows depend on angles wrapping: from 10 to 350 degrees is a turn of -20, not +340, hence yaw
// left; and 390 is 30 plus a full turn, so nothing is left to steer. The names become test names,
// so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Conventions, SteerSigns,
    ::testing::Values(
        // Facing +z: ahead is pitch forward; +x is to the right.
        SteerCase{"AheadIsPitchForward", 0.0f, {0.0f, 10.0f, 20.0f}, 0.0f, 1, 0, 0, 0},
        SteerCase{"BehindIsPitchBack", 0.0f, {0.0f, 10.0f, -20.0f}, 0.0f, -1, 0, 0, 0},
        SteerCase{"RightIsRollRight", 0.0f, {20.0f, 10.0f, 0.0f}, 0.0f, 0, 1, 0, 0},
        // Facing +x (heading 90): +z is now to the left.
        SteerCase{"TurnedRightPlusZIsLeft", 90.0f, {0.0f, 10.0f, 20.0f}, 90.0f, 0, -1, 0, 0},
        SteerCase{"AboveIsThrottleUp", 0.0f, {0.0f, 30.0f, 0.0f}, 0.0f, 0, 0, 0, 1},
        SteerCase{"BelowIsThrottleDown", 0.0f, {0.0f, 2.0f, 0.0f}, 0.0f, 0, 0, 0, -1},
        SteerCase{"ClockwiseTurnIsYawRight", 0.0f, {0.0f, 10.0f, 0.0f}, 45.0f, 0, 0, 1, 0},
        SteerCase{"TheShortWayRound", 10.0f, {0.0f, 10.0f, 0.0f}, 350.0f, 0, 0, -1, 0},
        SteerCase{"OnTheGoalEverythingRests", 30.0f, {0.0f, 10.0f, 0.0f}, 390.0f, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

TEST(Steer, DeflectionsStayWithinTheAxesRange) {
    DroneState drone;
    // The velocity points against the goal's direction on all three axes, and with the large mass
    // this asks for far more force than full deflection gives.
    drone.velocity = {40.0f, -30.0f, 40.0f};
    FlightGoal goal;
    goal.position = {-500.0f, 500.0f, -500.0f};
    goal.headingDegrees = 170.0f;
    const DroneResponse heavy{.mass = 500.0f};
    const scenario::FlightAxesValues axes = steerToward(drone, goal, heavy);
    for (const float axis : {axes.pitch, axes.roll, axes.yaw, axes.throttle}) {
        EXPECT_LE(std::fabs(axis), 1.0f);
    }
    // Being in range is not enough here: these two must sit exactly at the limit, which shows that
    // they were clamped.
    EXPECT_FLOAT_EQ(axes.pitch, -1.0f);
    EXPECT_FLOAT_EQ(axes.throttle, 1.0f);
}

TEST(Steer, HeadingTowardLooksAlongTheGroundPlane) {
    // The 5 m difference in height must not matter, since the heading is taken on the ground
    // plane.
    EXPECT_NEAR(scenario::headingToward({0, 5, 0}, {0, 0, 10}), 0.0f, 1e-4f);
    EXPECT_NEAR(scenario::headingToward({0, 0, 0}, {10, 0, 0}), 90.0f, 1e-4f);
    // Straight behind may come out as 180 or -180, so the size alone is compared.
    EXPECT_NEAR(std::fabs(scenario::headingToward({0, 0, 0}, {0, 0, -10})), 180.0f, 1e-4f);
    EXPECT_NEAR(scenario::wrapAngle180(-190.0f), 170.0f, 1e-4f);
    // 540 - 360 = 180 stays at the upper end of the range and does not become -180, while -190 +
    // 360 gives 170.
    EXPECT_NEAR(scenario::wrapAngle180(540.0f), 180.0f, 1e-4f);
}

// A box city on a ground plane at y = 0.
class BoxWorld final : public scenario::WorldProbe {
public:
    struct Box {
        glm::vec3 min, max;
    };

    // Returns the nearest hit up to maxDistance, or nothing. The result counts lengths of
    // direction, so it is a distance in metres only for a unit vector. The ground is tried first,
    // then each box by cutting the ray with its three pairs of faces; best shrinks with each hit,
    // so a later box counts only when it is no farther.
    std::optional<float> castDistance(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance) const override {
        float best = maxDistance;
        bool hit = false;
        // The ground is met from above by a ray going down. From y = 10 straight down t is 10 / 1
        // = 10; a level or rising ray never gets there.
        if (direction.y < 0.0f && origin.y >= 0.0f) {
            const float t = origin.y / -direction.y;
            if (t <= best) {
                best = t;
                hit = true;
            }
        }
        for (const Box& box : boxes) {
            float near = 0.0f;
            // Starting from the best hit so far rejects boxes that lie wholly behind it.
            float far = best;
            bool inside = true;
            for (int axis = 0; axis < 3 && inside; ++axis) {
                // A ray parallel to these faces never crosses them, and dividing by almost zero
                // would give infinities or NaN. It either runs between the faces all the way or
                // misses the box.
                if (std::fabs(direction[axis]) < 1e-8f) {
                    inside = origin[axis] >= box.min[axis] && origin[axis] <= box.max[axis];
                    continue;
                }
                float t0 = (box.min[axis] - origin[axis]) / direction[axis];
                float t1 = (box.max[axis] - origin[axis]) / direction[axis];
                // Against a negative direction the max face is met first; after the swap t0 is the
                // entry and t1 the exit.
                if (t0 > t1) {
                    std::swap(t0, t1);
                }
                near = std::max(near, t0);
                far = std::min(far, t1);
                // The ray is in the box only while it is between all pairs of faces at once.
                // Entering x at 5 and leaving at 8, but entering y at 9, gives near 9 > far 8: a
                // miss.
                inside = near <= far;
            }
            // near stays 0 when the ray starts inside the box, and that does not count as a hit.
            if (inside && near > 0.0f && near <= best) {
                best = near;
                hit = true;
            }
        }
        return hit ? std::optional<float>(best) : std::nullopt;
    }

    // Grows each box by the margin on every side and raises the ground by it, so the margin acts
    // as the size of the drone's body: with 0.5, a drone at y = 0.4 touches the ground.
    bool contains(glm::vec3 point, float margin) const {
        for (const Box& box : boxes) {
            if (glm::all(glm::greaterThan(point, box.min - margin)) &&
                glm::all(glm::lessThan(point, box.max + margin))) {
                return true;
            }
        }
        return point.y < margin;
    }

    std::vector<Box> boxes;
};

// The drone's flight law at a 0.02 s step: level body, forces along its heading, hover force equal to its
// weight, the speed clamp, the idle braking and the body's drag.
class SimulatedDrone {
public:
    static constexpr float kStep = 0.02f;

    explicit SimulatedDrone(glm::vec3 start) : position(start) {}

    // The order matters: the speed clamp and the idle braking act on the old velocity, then force
    // and drag change it, and the position moves with the new one. The heading follows last, so
    // the forces use the heading from before this step.
    void step(const scenario::FlightAxesValues& axes) {
        const float speed = glm::length(velocity);
        // The factor is 5 * 0.02 = 0.1, so a tenth of the excess goes each step: with a maximum of
        // 10, a speed of 20 drops to 19. Below the maximum the limit lies above the speed and
        // nothing changes.
        const float limit = engine::lerp(speed, response.maximumSpeed, 5.0f * kStep);
        if (speed > limit) {
            velocity *= limit / speed;
        }
        // Braking needs all three axes at exactly zero; a tiny deflection switches it off, while
        // yaw has no say.
        if (axes.pitch == 0.0f && axes.roll == 0.0f && axes.throttle == 0.0f) {
            velocity = engine::smoothDamp(velocity, glm::vec3(0.0f), brake, 0.95f, kStep);
        }
        targetHeading += response.yawDegreesPerStep * axes.yaw;
        const float radians = glm::radians(heading);
        // Heading 0 faces +z with +x on the right, heading 90 faces +x with -z on the right, the
        // same conventions as in the sign table.
        const glm::vec3 forward(std::sin(radians), 0.0f, std::cos(radians));
        const glm::vec3 right(std::cos(radians), 0.0f, -std::sin(radians));
        const float climb =
            axes.throttle * (axes.throttle > 0.0f ? response.upwardForce : response.downwardForce);
        const glm::vec3 force = forward * axes.pitch * response.forwardForce +
                                right * axes.roll * response.sidewardForce + glm::vec3(0.0f, climb, 0.0f);
        velocity += force / response.mass * kStep;
        // With a drag of 1 this keeps 0.98 of the velocity per step. The lower bound of 0 stops a
        // drag above 50 from turning the velocity round.
        velocity *= std::max(0.0f, 1.0f - response.drag * kStep);
        position += velocity * kStep;
        heading = engine::smoothDamp(heading, targetHeading, headingVelocity, 0.25f, kStep);
    }

    // Reports the heading the drone is turning to, not the smoothed one it has; a plan given the
    // latter would see its own yaw late and keep adding to it.
    DroneState state() const { return {position, velocity, targetHeading}; }

    // fly and the plan tests pass this same object to the plan, so the plan reckons with the
    // forces, mass and drag that the simulation applies.
    DroneResponse response{.mass = 10.0f, .drag = 1.0f};
    glm::vec3 position;
    glm::vec3 velocity{0.0f};
    glm::vec3 brake{0.0f};
    float heading = 0.0f;
    float targetHeading = 0.0f;
    float headingVelocity = 0.0f;
};

struct FlightLog {
    bool crashed = false;
    bool settled = false; // over the target at scanning height with the beam down
    // Set together with settled and 0 otherwise, so a bound on it means something only once
    // settled is known to hold.
    double seconds = 0.0;
    float highest = 0.0f;
};

// Flies the plan until the drone has been settled over the target for a second, or `limit` seconds.
FlightLog fly(SimulatedDrone& drone, const BoxWorld& world, glm::vec3 target, glm::vec3 targetVelocity,
              double limit) {
    constexpr float kReach = 10.0f;
    scenario::ScanFlightPlan plan(drone.response);
    FlightLog log;
    float beam = 0.0f;
    int settledSteps = 0;
    for (double time = 0.0; time < limit; time += SimulatedDrone::kStep) {
        scenario::ScanPlanInputs inputs;
        inputs.drone = drone.state();
        inputs.target = target;
        inputs.targetVelocity = targetVelocity;
        inputs.beamPitchDegrees = beam;
        inputs.beamReach = kReach;
        inputs.time = time;
        const scenario::ScanPlanOutputs out = plan.update(inputs, world);
        // 0.3 degrees a step is 15 degrees a second, so the beam needs 300 steps, or 6 s, of
        // unbroken scanning to point straight down. Letting go once puts it back to 0.
        beam = out.holdScan ? std::min(90.0f, beam + 0.3f) : 0.0f;
        drone.step(out.axes);
        // The target moves after the drone, so the checks below compare both at the end of the
        // same step.
        target += targetVelocity * SimulatedDrone::kStep;
        log.highest = std::max(log.highest, drone.position.y);
        log.crashed = log.crashed || world.contains(drone.position, 0.5f);
        const float off = glm::length(glm::vec2(drone.position.x - target.x, drone.position.z - target.z));
        // Four things must hold at once: the descend phase, less than 1.5 m off on the ground
        // plane, within 1 m of the plan's scanning height, and the beam practically straight down.
        const bool over = out.phase == scenario::ScanPhase::Descend && off < 1.5f &&
                          std::fabs(drone.position.y - plan.scanAltitude()) < 1.0f && beam >= 89.0f;
        // The steps must be consecutive, as one miss starts the count again; 50 steps of 0.02 s
        // make the second.
        settledSteps = over ? settledSteps + 1 : 0;
        if (settledSteps >= 50) {
            log.settled = true;
            log.seconds = time;
            break;
        }
    }
    return log;
}

TEST(ScanFlightPlan, ClimbsOverABuildingOnTheWayAndSettlesOverTheTarget) {
    BoxWorld world;
    // The building spans z = 30 to 50 and stands 40 m high, right between the start at z = 0 and
    // the target at z = 80.
    world.boxes.push_back({{-15.0f, 0.0f, 30.0f}, {15.0f, 40.0f, 50.0f}});
    SimulatedDrone drone({0.0f, 2.0f, 0.0f});
    const FlightLog log = fly(drone, world, {0.0f, 0.0f, 80.0f}, glm::vec3(0.0f), 90.0);
    EXPECT_FALSE(log.crashed);
    EXPECT_TRUE(log.settled);
    // Over the roof by the clearance and the beam's reach, so the beam tipping down touches nothing.
    EXPECT_GT(log.highest, 40.0f + 4.0f + 10.0f - 1.5f);
    EXPECT_LT(log.seconds, 40.0);
}

TEST(ScanFlightPlan, ABuildingMissedByTheSurveySlowsTheDroneAndSendsItOver) {
    BoxWorld world;
    SimulatedDrone drone({0.0f, 2.0f, 0.0f});
    scenario::ScanFlightPlan plan(drone.response);
    // The first survey sees open ground; then a tower stands in the way.
    scenario::ScanPlanInputs inputs;
    inputs.drone = drone.state();
    inputs.target = {0.0f, 0.0f, 120.0f};
    inputs.beamReach = 10.0f;
    // The outputs are dropped; this call is there to let the plan look at the world while it is
    // empty. Adding the tower before it would turn this into the previous test.
    plan.update(inputs, world);
    world.boxes.push_back({{-40.0f, 0.0f, 50.0f}, {40.0f, 60.0f, 60.0f}});
    float beam = 0.0f;
    bool crashed = false;
    // Starts one step on, because the update above already stood for time 0.
    for (double time = 0.02; time < 60.0; time += SimulatedDrone::kStep) {
        inputs.drone = drone.state();
        inputs.beamPitchDegrees = beam;
        inputs.time = time;
        const scenario::ScanPlanOutputs out = plan.update(inputs, world);
        beam = out.holdScan ? std::min(90.0f, beam + 0.3f) : 0.0f;
        drone.step(out.axes);
        crashed = crashed || world.contains(drone.position, 0.5f);
    }
    EXPECT_FALSE(crashed);
    // The tower ends at z = 60, so this tells a drone that got past it from one that merely
    // stopped in front.
    EXPECT_GT(drone.position.z, 60.0f);
}

TEST(ScanFlightPlan, FollowsAMovingTargetDownToScanningHeight) {
    BoxWorld world;
    SimulatedDrone drone({-30.0f, 5.0f, -30.0f});
    const FlightLog log = fly(drone, world, {0.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}, 90.0);
    EXPECT_FALSE(log.crashed);
    EXPECT_TRUE(log.settled);
}

TEST(ScanFlightPlan, CatchesATargetAsFastAsItsCruiseAgainstDrag) {
    BoxWorld world;
    SimulatedDrone drone({-20.0f, 5.0f, 0.0f});
    // Holding 11 m/s against a drag of 1/s takes 11 m/s², or 110 N at 10 kg. A plan that let the
    // axes rest on arrival would fall behind the target.
    const FlightLog log = fly(drone, world, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 11.0f}, 60.0);
    EXPECT_FALSE(log.crashed);
    EXPECT_TRUE(log.settled);
}

TEST(Steer, HoldingASpeedAgainstDragTakesAMatchingDeflection) {
    DroneState drone;
    drone.velocity = {0.0f, 0.0f, 10.0f};
    FlightGoal goal;
    goal.position = {0.0f, 0.0f, 0.0f};
    // The same velocity as the drone's, so there is no speed to gain or lose and the pitch comes
    // from the drag alone.
    goal.velocity = {0.0f, 0.0f, 10.0f};
    const DroneResponse response{.mass = 10.0f, .drag = 1.0f};
    // 10 m/s against a drag of 1/s takes 10 m/s², 100 N of the 750 N at full pitch.
    EXPECT_NEAR(steerToward(drone, goal, response).pitch, 100.0f / 750.0f, 1e-4f);
}

TEST(ScanFlightPlan, HoldsTheScanButtonOnlyOnceAboveTheRoofs) {
    BoxWorld world;
    world.boxes.push_back({{-5.0f, 0.0f, -5.0f}, {5.0f, 20.0f, 5.0f}});
    // The drone starts 1 m above a roof of 20 m, too low for the beam to swing down without
    // touching it.
    SimulatedDrone drone({0.0f, 21.0f, 0.0f});
    scenario::ScanFlightPlan plan(drone.response);
    scenario::ScanPlanInputs inputs;
    inputs.target = {50.0f, 0.0f, 0.0f};
    inputs.beamReach = 10.0f;
    for (double time = 0.0; time < 20.0; time += SimulatedDrone::kStep) {
        inputs.drone = drone.state();
        inputs.time = time;
        const scenario::ScanPlanOutputs out = plan.update(inputs, world);
        // Checked both ways in each step: no scan while climbing, and a scan in any other phase.
        ASSERT_EQ(out.holdScan, out.phase != scenario::ScanPhase::Climb);
        if (out.holdScan) {
            // Comes to 32.49 m: roof, clearance and beam reach, less the tolerance. The first step
            // that holds the scan decides the test.
            EXPECT_GE(drone.position.y, 20.0f + 4.0f + 10.0f - 1.5f - 0.01f);
            return;
        }
        drone.step(out.axes);
    }
    FAIL() << "the plan never reached its cruise altitude";
}

} // namespace
