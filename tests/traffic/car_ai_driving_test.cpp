// The driving side of CarAI: steering, the speed bands, brakes, stop and resume, the front sensor.
#include "traffic_fixture.hpp"

#include <cmath>
#include <glm/geometric.hpp>

namespace traffic_test {
namespace {

// The comparison is exact, so a wheel with any other torque counts as not braking. Together with
// allWheels, a false result means that at least one wheel is free, not that all four are.
bool braking(const engine::WheelCollider& wheel) {
    return wheel.brakeTorque() == CarAI::kBrakeTorque;
}

// Tests here follow one order: settledCar builds the car at rest, routeToward gives it somewhere
// to go, and a step lets it drive. A test that skips routeToward has a car without waypoints,
// which brakes on its next step.
class DrivingTest : public TrafficTest {
protected:
    // A car standing still on an open floor, held (no planning) until waypoints are given.
    CarParts settledCar() {
        // The half second of simulation at the end lets the car come to rest on its wheels before
        // a test measures anything. Patrol is off so that the waypoint list stays under the test's
        // control.
        useMesh(openMesh());
        ground();
        CarParts parts = buildCar({0, 0, -30}, 0, [](CarAI& car) { car.Patrol = false; });
        simulate(0.5f);
        return parts;
    }

    // Five waypoints far along `direction` (car axes, y ignored) from the car.
    static void routeToward(CarParts& parts, glm::vec3 localDirection) {
        // The points lie 40, 80, 120, 160 and 200 units out, turned into world positions at the
        // time of the call, so they stay put while the car moves. The direction must not be zero,
        // since it is normalized.
        CarAI& car = *parts.car;
        const engine::Transform& t = car.transform();
        car.waypoints.clear();
        for (int i = 1; i <= 5; ++i) {
            car.waypoints.push_back(t.transformPoint(glm::normalize(localDirection) * (40.0f * i)));
        }
        // The list was just replaced, so progress has to start again at its first point.
        car.currentWayPoint = 0;
    }

    // Rolls the car straight ahead at `rpm` so that its wheels report it from the next step on.
    void rollAt(CarParts& parts, float rpm) {
        // The spin is cleared as well, so that the car rolls straight and the wheels turn at the
        // speed asked for. The step is needed because the wheels measure their rpm during it; the
        // car's own drive in that step still works with the earlier reading.
        parts.body->setVelocity(parts.car->transform().forward() * speedAtRpm(rpm));
        parts.body->setAngularVelocity(glm::vec3(0.0f));
        step();
    }
};

// The limit is 150 unless the turn is a sharp one to the right, which lowers it to 100.
struct SteerCase {
    const char* what;
    glm::vec3 local; // waypoint in the car's axes
    float steer;     // degrees
    float limit;     // LocalMaxSpeed, rpm
};

class SteeringTest : public DrivingTest, public ::testing::WithParamInterface<SteerCase> {};

// ApplySteering is called directly, with no physics step, so the angles and the limit follow from
// PostionToFollow alone. The rear wheels, 2 and 3, must stay straight.
TEST_P(SteeringTest, SteersTheFrontWheelsTowardTheWaypoint) {
    CarParts parts = settledCar();
    CarAI& car = *parts.car;
    car.PostionToFollow = car.transform().transformPoint(GetParam().local);
    car.ApplySteering();
    EXPECT_NEAR(parts.wheels[0]->steerAngle(), GetParam().steer, 1e-3f) << GetParam().what;
    EXPECT_NEAR(parts.wheels[1]->steerAngle(), GetParam().steer, 1e-3f) << GetParam().what;
    EXPECT_EQ(parts.wheels[2]->steerAngle(), 0.0f);
    EXPECT_EQ(parts.wheels[3]->steerAngle(), 0.0f);
    EXPECT_EQ(car.LocalMaxSpeed, GetParam().limit) << GetParam().what;
}

// The expected angle is 45 times x divided by the distance, the sine of the bearing. For {1, 0,
// -10} that is 45 x 1 / 10.05 = 4.4777: a point almost straight behind gives a small angle,
// because the sine does not tell front from back. The threshold case uses the arcsine of 15 / 45,
// rounded down to 19.4712 degrees, so the steer does not pass 15.
INSTANTIATE_TEST_SUITE_P(
    Waypoints, SteeringTest,
    ::testing::Values(SteerCase{"straight ahead", {0, 0, 10}, 0.0f, 150.0f},
                      SteerCase{"right angle right", {10, 0, 0}, 45.0f, 100.0f},
                      SteerCase{"right angle left", {-10, 0, 0}, -45.0f, 150.0f},
                      // 45 degrees off: sin 45 x 45 = 31.8, a sharp right turn lowers the limit.
                      SteerCase{"half right", {10, 0, 10}, 31.8198f, 100.0f},
                      // The same turn to the left keeps the limit: the test is signed.
                      SteerCase{"half left", {-10, 0, 10}, -31.8198f, 150.0f},
                      // 15 degrees exactly is not above 15.
                      SteerCase{
                          "at the threshold",
                          {std::sin(glm::radians(19.4712f)) * 10, 0, std::cos(glm::radians(19.4712f)) * 10},
                          15.0f,
                          150.0f},
                      SteerCase{"behind, right", {1, 0, -10}, 4.4777f, 150.0f}),
    [](const ::testing::TestParamInfo<SteerCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique in the suite. "behind, right" becomes "behind_right".
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::erase(name, ',');
        return name;
    });

// Dividing by a distance of zero would give NaN, and NaN fails any EXPECT_EQ. The case needs the
// distance to be exactly zero, hence the start height of -0.62, which puts the car object on the
// origin, and the assertion that it did.
TEST_F(DrivingTest, AWaypointOnTheCarsOriginSteersStraightRatherThanNaN) {
    CarParts parts = buildCar({0.0f, -0.62f, 0.0f}, 0); // the car object exactly at the world origin
    ASSERT_EQ(parts.car->transform().position(), glm::vec3(0.0f));
    parts.car->PostionToFollow = glm::vec3(0.0f);
    parts.car->ApplySteering();
    EXPECT_EQ(parts.wheels[0]->steerAngle(), 0.0f);
    EXPECT_EQ(parts.car->LocalMaxSpeed, 150.0f);
}

// The speed is a whole number of rpm and may be negative; the limit is in rpm too.
struct BandCase {
    int speed;
    float limit;
    CarAI::Drive expected;
};

// driveFor is called without a car, so this suite needs neither a world nor the traffic fixture.
class SpeedBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(SpeedBandTest, AcceleratesBelowTheLimitCoastsToAQuarterAboveAndBrakesBeyond) {
    EXPECT_EQ(CarAI::driveFor(GetParam().speed, GetParam().limit), GetParam().expected)
        << GetParam().speed << " rpm under a limit of " << GetParam().limit;
}

// The values sit on both sides of each edge. The limit itself already coasts, and braking starts
// at 1.25 times the limit: 125 for 100, and 187.5 for 150, so 187 still coasts and 188 brakes.
INSTANTIATE_TEST_SUITE_P(Bands, SpeedBandTest,
                         ::testing::Values(
                             // Sharp right turn: limit 100, braking from 125.
                             BandCase{99, 100, CarAI::Drive::Accelerate},
                             BandCase{100, 100, CarAI::Drive::Coast}, BandCase{124, 100, CarAI::Drive::Coast},
                             BandCase{125, 100, CarAI::Drive::Brake},
                             // Left turn or straight: MaxRPM 150, braking from 188.
                             BandCase{149, 150, CarAI::Drive::Accelerate},
                             BandCase{150, 150, CarAI::Drive::Coast}, BandCase{187, 150, CarAI::Drive::Coast},
                             BandCase{188, 150, CarAI::Drive::Brake},
                             // Rolling backwards is below any limit.
                             BandCase{-40, 100, CarAI::Drive::Accelerate}));

// The motor torque is what the wheels hold after the step, which for a braking car is a leftover
// and not a new command.
struct RollCase {
    const char* what;
    glm::vec3 toward; // waypoints, car axes
    float rpm;        // rolling speed before the step
    float motor;      // expected motor torque per wheel after it
    bool brakes;
};

class RollingTest : public DrivingTest, public ::testing::WithParamInterface<RollCase> {};

// It takes two steps: the one in rollAt drives on the speed at rest and sets 400, and the second
// reacts to the rolling speed. The assertion between them matters, since the braking cases expect
// that 400 to remain.
TEST_P(RollingTest, TheWheelSpeedPicksMotorCoastOrBrakes) {
    CarParts parts = settledCar();
    routeToward(parts, GetParam().toward);
    rollAt(parts, GetParam().rpm); // this step still saw the car at rest: full motor torque
    ASSERT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.motorTorque() == 400.0f; }));
    const float measured =
        (parts.wheels[0]->rpm() + parts.wheels[1]->rpm() + parts.wheels[2]->rpm() + parts.wheels[3]->rpm()) /
        4.0f;
    // The tolerance keeps every case inside its band: 112 may read 106 to 118, still between 100
    // and 125, and 168 may read 162 to 174, still between 150 and 187.5.
    ASSERT_NEAR(measured, GetParam().rpm, 6.0f) << "the wheels roll with the car";
    step();
    const float motor = GetParam().motor;
    const bool brakes = GetParam().brakes;
    EXPECT_TRUE(allWheels(parts, [&](const engine::WheelCollider& w) { return w.motorTorque() == motor; }))
        << GetParam().what;
    EXPECT_TRUE(allWheels(parts, [&](const engine::WheelCollider& w) {
        return w.brakeTorque() == (brakes ? CarAI::kBrakeTorque : 0.0f);
    })) << GetParam().what;
}

// Both directions steer by 31.8 degrees, but the right turn has a limit of 100 and the left one
// 150. That is why 112 rpm coasts to the right and accelerates to the left.
INSTANTIATE_TEST_SUITE_P(
    Speeds, RollingTest,
    ::testing::Values(RollCase{"right turn, slow", {1, 0, 1}, 60, 400, false},
                      RollCase{"right turn, in the coast band", {1, 0, 1}, 112, 0, false},
                      // Braking keeps the motor torque of the step before.
                      RollCase{"right turn, too fast", {1, 0, 1}, 145, 400, true},
                      RollCase{"left turn, at the right turn's coast speed", {-1, 0, 1}, 112, 400, false},
                      RollCase{"left turn, in the coast band", {-1, 0, 1}, 168, 0, false},
                      RollCase{"left turn, too fast", {-1, 0, 1}, 215, 400, true}));

// The car is built with no turn, so its forward is the world's z axis and the difference in z is
// the distance driven. A straight route keeps the limit at 150, so braking would start at 187.5,
// below the 200 checked here.
TEST_F(DrivingTest, WithWaypointsAheadTheCarDrivesToThem) {
    CarParts parts = settledCar();
    routeToward(parts, {0, 0, 1});
    const glm::vec3 start = parts.body->position();
    simulate(4.0f);
    EXPECT_GT(parts.body->position().z - start.z, 5.0f);
    EXPECT_LT(parts.car->LocalMaxSpeed * CarAI::kBrakeAboveLimit, 200.0f);
    // The visible wheels follow the physical ones.
    glm::vec3 position;
    glm::quat rotation;
    parts.wheels[0]->getWorldPose(position, rotation);
    EXPECT_LT(glm::distance(parts.car->wheelFL->transform().position(), position), 0.2f);
}

// Placing the models in every physics step would raise the count by three in the first frame. A
// frame of zero length runs no step, so the models must not be touched at all.
TEST_F(DrivingTest, TheVisibleWheelsArePlacedOnceAFrameAndNotInFramesWithoutAStep) {
    CarParts parts = settledCar();
    routeToward(parts, {0, 0, 1});
    const engine::Transform& model = parts.car->wheelFL->transform();
    const std::uint64_t before = model.changeCount();
    engine.runFrame(3 * kStep);
    EXPECT_EQ(model.changeCount(), before + 1) << "three physics steps, one placing";
    engine.runFrame(0.0);
    EXPECT_EQ(model.changeCount(), before + 1) << "no physics step, no placing";
}

// With a turned hub, the root and the body as parents, the test passes only if the models get a
// world pose; a pose written as local values would be off under the hub. The route to the right
// also turns the front wheels, so their rotation is tested away from straight ahead.
TEST_F(DrivingTest, EveryVisibleWheelTakesItsPhysicalPoseWhateverItsParent) {
    CarParts parts = settledCar();
    CarAI& car = *parts.car;
    // One model below a turned hub, one at the root, two on the body.
    engine::GameObject& hub = engine.createObject("hub", &parts.body->gameObject());
    hub.transform().setLocalPosition({0.3f, 0.2f, -0.4f});
    hub.transform().setLocalEulerAngles({0.0f, 30.0f, 10.0f});
    car.wheelFR->setParent(&hub, true);
    car.wheelBL->setParent(nullptr, true);
    routeToward(parts, {1, 0, 1});
    // Frames of three physics steps: the frame places the models after the last of them.
    for (int frame = 0; frame < 20; ++frame) {
        engine.runFrame(3 * kStep);
    }
    // The order must match parts.wheels: front left, front right, back left, back right.
    engine::GameObject* models[4] = {car.wheelFL.get(), car.wheelFR.get(), car.wheelBL.get(),
                                     car.wheelBR.get()};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(models[i]->name());
        glm::vec3 position;
        glm::quat rotation;
        parts.wheels[i]->getWorldPose(position, rotation);
        EXPECT_LT(glm::distance(models[i]->transform().position(), position), 1e-4f);
        // A quaternion and its negative are the same rotation, hence the absolute value. The bound
        // allows about half a degree between the two.
        EXPECT_GT(std::abs(glm::dot(models[i]->transform().rotation(), rotation)), 1.0f - 1e-5f);
    }
}

// The stop takes two steps: in the first the sensor clears move, too late for that step's drive;
// in the second the car sees move false, clears allowMovement and brakes.
TEST_F(DrivingTest, ASensorStopBrakesEveryWheelAndLeavesTheMotorTorque) {
    CarParts parts = settledCar();
    routeToward(parts, {0, 0, 1});
    step(3);
    ASSERT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.motorTorque() == 400.0f; }));
    const glm::vec3 sensor = parts.sensor->transform().position();
    obstacle("crate", sensor);
    step(); // the trigger reports after this step's drive
    EXPECT_FALSE(parts.car->move);
    step();
    EXPECT_TRUE(allWheels(parts, braking));
    EXPECT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.motorTorque() == 400.0f; }));
    EXPECT_FALSE(parts.car->allowMovement);
}

// obstacle() hands out objects that stop the car, so the tag is taken away before the next step
// lets the sensor see the crate. Two steps leave time for a report and for the car to react to it.
TEST_F(DrivingTest, UntaggedObjectsDoNotStopTheCar) {
    CarParts parts = settledCar();
    routeToward(parts, {0, 0, 1});
    step();
    engine::GameObject& crate = obstacle("crate", parts.sensor->transform().position());
    crate.setTag("Untagged");
    step(2);
    EXPECT_TRUE(parts.car->move);
    EXPECT_FALSE(allWheels(parts, braking));
}

// The crate called first stays in the sensor throughout, yet the car drives on once the second has
// left. Anyone who adds a count of objects inside changes this behaviour.
TEST_F(DrivingTest, TheFirstTaggedObjectToLeaveReleasesTheCar) {
    CarParts parts = settledCar();
    routeToward(parts, {0, 0, 1});
    step();
    const glm::vec3 sensor = parts.sensor->transform().position();
    obstacle("first", sensor + glm::vec3(-0.4f, 0, 0));
    engine::GameObject& second = obstacle("second", sensor + glm::vec3(0.4f, 0, 0));
    step(3);
    ASSERT_FALSE(parts.car->move);
    ASSERT_TRUE(allWheels(parts, braking));
    second.transform().setPosition(sensor + glm::vec3(20, 0, 0));
    step();
    EXPECT_TRUE(parts.car->move) << "no count: one leaving is enough";
    step();
    EXPECT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.brakeTorque() == 0.0f; }));
    EXPECT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.motorTorque() == 400.0f; }));
}

// StopTheCar is reached by its name through the engine and must brake before any step runs. Unlike
// a bare ApplyBrakes, it clears move, so later steps keep braking although waypoints remain. The
// crate waits 30 units ahead, clear of the sensor, so that it cannot release the car early.
TEST_F(DrivingTest, StopTheCarBrakesAtOnceUntilATaggedObjectLeavesTheSensor) {
    CarParts parts = settledCar();
    routeToward(parts, {0, 0, 1});
    engine::GameObject& crate = obstacle("crate", parts.sensor->transform().position() + glm::vec3(0, 0, 30));
    simulate(1.0f);
    ASSERT_TRUE(engine.callOperation(*parts.car, "StopTheCar"));
    EXPECT_FALSE(parts.car->move);
    EXPECT_FALSE(parts.car->allowMovement);
    EXPECT_TRUE(allWheels(parts, braking));
    simulate(2.0f);
    const glm::vec3 stopped = parts.body->position();
    simulate(1.0f);
    EXPECT_TRUE(allWheels(parts, braking));
    EXPECT_LT(glm::distance(parts.body->position(), stopped), 0.02f);

    // A tagged object passing through the sensor sets `move` again when it leaves.
    crate.transform().setPosition(parts.sensor->transform().position());
    // One pair of steps lets the sensor notice the crate, the next lets it notice the crate
    // leaving and the car drive again. The sensor's position is read anew because the car has
    // moved since the crate was made.
    step(2);
    crate.transform().setPosition(parts.sensor->transform().position() + glm::vec3(0, 0, 30));
    step(2);
    EXPECT_TRUE(parts.car->move);
    EXPECT_FALSE(allWheels(parts, braking));
}

// The two flags differ: move remembers a stop or a release, while allowMovement is worked out
// again in the step. ResumeCar sets both, but the step finds no waypoint, clears allowMovement and
// brakes, leaving move true.
TEST_F(DrivingTest, ResumeCarWithoutWaypointsStillBrakes) {
    CarParts parts = settledCar();
    parts.car->StopTheCar();
    parts.car->ResumeCar();
    EXPECT_TRUE(parts.car->move);
    EXPECT_TRUE(parts.car->allowMovement);
    step();
    EXPECT_TRUE(parts.car->move);
    EXPECT_FALSE(parts.car->allowMovement);
    EXPECT_TRUE(allWheels(parts, braking));
}

// ApplyBrakes sets the torque without a lasting stop: move stays true, so the next step's drive
// takes the brakes off again.
TEST_F(DrivingTest, ApplyBrakesLeavesTheMotorAndResumeReleasesOnTheNextStep) {
    CarParts parts = settledCar();
    routeToward(parts, {0, 0, 1});
    step();
    parts.car->ApplyBrakes();
    EXPECT_TRUE(allWheels(parts, braking));
    EXPECT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.motorTorque() == 400.0f; }));
    step();
    EXPECT_TRUE(allWheels(parts, [](const engine::WheelCollider& w) { return w.brakeTorque() == 0.0f; }));
}

// No step runs after the waypoints are set, so the index stays at 1: point 0 is passed and green,
// point 1 is the current one and blue, and points 2 and 3 are still ahead and red. The same list
// serves both calls, which works because the first, with ShowGizmos off, adds nothing.
TEST_F(DrivingTest, GizmosOfferWaypointsByProgressAndTheConeRays) {
    CarParts parts = settledCar();
    CarAI& car = *parts.car;
    car.waypoints = {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}};
    car.currentWayPoint = 1;
    traffic::GizmoList gizmos;
    car.collectGizmos(gizmos);
    EXPECT_TRUE(gizmos.spheres.empty());
    EXPECT_TRUE(gizmos.rays.empty());

    car.ShowGizmos = true;
    car.collectGizmos(gizmos);
    ASSERT_EQ(gizmos.spheres.size(), 4u);
    EXPECT_EQ(gizmos.spheres[0].color, traffic::kGizmoGreen);
    EXPECT_EQ(gizmos.spheres[1].color, traffic::kGizmoBlue);
    EXPECT_EQ(gizmos.spheres[2].color, traffic::kGizmoRed);
    EXPECT_EQ(gizmos.spheres[3].color, traffic::kGizmoRed);
    EXPECT_EQ(gizmos.spheres[2].center, glm::vec3(0, 0, 3));
    EXPECT_EQ(gizmos.spheres[2].radius, 2.0f);
    ASSERT_EQ(gizmos.rays.size(), 2u);
    const glm::vec3 forward = car.transform().forward();
    for (const traffic::GizmoRay& ray : gizmos.rays) {
        EXPECT_EQ(ray.color, traffic::kGizmoWhite);
        EXPECT_EQ(ray.length, 10.0f);
        EXPECT_LT(glm::distance(ray.origin, parts.front->transform().position()), 1e-4f);
        // The arccosine gives the angle only if the ray's direction has length one. It has no
        // sign, so both rays read 60 degrees, and the checks against the car's right tell them
        // apart.
        EXPECT_NEAR(glm::degrees(std::acos(glm::dot(ray.direction, forward))), 60.0f, 0.01f);
    }
    // The first ray turns left (anticlockwise seen from above), the second right.
    EXPECT_LT(glm::dot(gizmos.rays[0].direction, car.transform().right()), 0.0f);
    EXPECT_GT(glm::dot(gizmos.rays[1].direction, car.transform().right()), 0.0f);
}

} // namespace
} // namespace traffic_test
