/*
 * Flies a drone in a physics scene and checks the forces, speed limit, braking, yaw, model tilt
 * and upright pose that the flight step produces. Tests set the four axes, or write a velocity or
 * pose straight to the body, then run one frame or simulate several seconds and read the drone,
 * its body and its model. Heading and tilt are kept apart: the body carries the heading and stays
 * level, and the visible model alone leans. Several tests run a frame first, so that the drone has
 * taken its starting heading before its state is changed.
 */
#include "drone/camera_movement.hpp"
#include "drone_scene.hpp"
#include "engine/math/math.hpp"

#include <functional>
#include <ostream>

namespace {

using test::Axes;
using test::DroneScene;
using test::kDroneMass;

constexpr float kStep = 0.02f;
// The force that holds the drone in the air: 10 x 9.81 = 98.1 N.
constexpr float kWeight = kDroneMass * 9.81f;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Level with the given heading: up is world up and forward is the heading's.
void expectLevelWithHeading(const engine::Transform& t, float heading, float tolerance = 1e-4f) {
    // Comparing directions instead of angles lets the heading go past 360: headings of 370 and 10
    // give the same forward.
    expectNear(t.up(), engine::kUp, tolerance);
    expectNear(t.forward(), engine::quatFromEuler({0.0f, heading, 0.0f}) * engine::kForward, tolerance);
}

TEST(DroneFlight, HoversInPlaceAtZeroInputForTenSeconds) {
    DroneScene scene({3.0f, 20.0f, -7.0f}, 45.0f);
    scene.simulate(10.0f);
    expectNear(scene.droneObject->transform().position(), {3.0f, 20.0f, -7.0f}, 1e-3f);
    expectNear(scene.drone->Velocity(), glm::vec3(0.0f), 1e-3f);
    // With no throttle the up force equals the weight exactly, so nothing remains to make the
    // drone drift over 500 steps.
    EXPECT_FLOAT_EQ(scene.drone->currentUpForce(), kWeight);
    expectLevelWithHeading(scene.droneObject->transform(), 45.0f);
}

struct ForceCase {
    const char* what;
    float heading;
    Axes axes;
    float upForce;      // N
    glm::vec3 velocity; // after one step from rest, m/s
    friend void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.what; }
};

class OneStepForces : public ::testing::TestWithParam<ForceCase> {};

// One frame from rest keeps the speed far below the limit, so the result shows the force alone.
// Pitch gives 1.5 m/s, which is 750 N / 10 kg x 0.02 s. The up force stays at the weight under
// pitch and roll, since the body itself does not lean.
TEST_P(OneStepForces, ActAlongTheBodysOwnAxes) {
    const ForceCase& c = GetParam();
    DroneScene scene({0.0f, 20.0f, 0.0f}, c.heading);
    scene.setAxes(c.axes);
    scene.frame();
    EXPECT_NEAR(scene.drone->currentUpForce(), c.upForce, 1e-3f);
    expectNear(scene.drone->Velocity(), c.velocity, 1e-4f);
}

// Δv = F / 10 kg × 0.02 s beyond what the weight cancels.
const ForceCase kForceCases[] = {
    {"throttle +1 adds UpwardMovementForce",
     0.0f,
     {0.0f, 0.0f, 0.0f, 1.0f},
     kWeight + 450.0f,
     {0.0f, 0.9f, 0.0f}},
    {"throttle -1 takes DownwardMovementForce",
     0.0f,
     {0.0f, 0.0f, 0.0f, -1.0f},
     kWeight - 250.0f,
     {0.0f, -0.5f, 0.0f}},
    {"half throttle up", 0.0f, {0.0f, 0.0f, 0.0f, 0.5f}, kWeight + 225.0f, {0.0f, 0.45f, 0.0f}},
    {"half throttle down", 0.0f, {0.0f, 0.0f, 0.0f, -0.5f}, kWeight - 125.0f, {0.0f, -0.25f, 0.0f}},
    {"pitch forward facing +z", 0.0f, {1.0f, 0.0f, 0.0f, 0.0f}, kWeight, {0.0f, 0.0f, 1.5f}},
    {"pitch forward facing +x", 90.0f, {1.0f, 0.0f, 0.0f, 0.0f}, kWeight, {1.5f, 0.0f, 0.0f}},
    {"pitch back facing -z", 180.0f, {-1.0f, 0.0f, 0.0f, 0.0f}, kWeight, {0.0f, 0.0f, 1.5f}},
    {"roll right facing +z", 0.0f, {0.0f, 1.0f, 0.0f, 0.0f}, kWeight, {0.9f, 0.0f, 0.0f}},
    {"roll right facing +x goes to -z", 90.0f, {0.0f, 1.0f, 0.0f, 0.0f}, kWeight, {0.0f, 0.0f, -0.9f}},
    {"roll left facing +z", 0.0f, {0.0f, -1.0f, 0.0f, 0.0f}, kWeight, {-0.9f, 0.0f, 0.0f}},
};

INSTANTIATE_TEST_SUITE_P(DroneFlight, OneStepForces, ::testing::ValuesIn(kForceCases));

struct ClampCase {
    const char* what;
    float step; // physics step, s
    glm::vec3 velocity;
    glm::vec3 clamped;
    friend void PrintTo(const ClampCase& c, std::ostream* out) { *out << c.what; }
};

class SpeedClamp : public ::testing::TestWithParam<ClampCase> {};

// Above 15 m/s the clamp removes 5 x step of the excess and scales the whole vector. At 20 and
// 0.02 s that is a tenth of 5, leaving 19.5; (0, -12, 16) also has length 20 and becomes (0,
// -11.7, 15.6), 0.975 of each part.
TEST_P(SpeedClamp, TakesAShareOfTheExcessAndKeepsTheDirection) {
    const ClampCase& c = GetParam();
    engine::EngineOptions options;
    options.fixedDeltaTime = c.step;
    DroneScene scene({0.0f, 20.0f, 0.0f}, 0.0f, options);
    scene.frame();
    scene.manager->SetPitch(1.0f); // not idle: the clamp alone
    scene.body->setVelocity(c.velocity);
    // Called directly, with no frame in between, so neither a force nor the world's step alters
    // the velocity before it is read.
    scene.drone->ClampingSpeedValues();
    expectNear(scene.body->velocity(), c.clamped, 1e-4f);
}

const ClampCase kClampCases[] = {
    {"20 becomes 19.5 at a 0.02 s step", 0.02f, {20.0f, 0.0f, 0.0f}, {19.5f, 0.0f, 0.0f}},
    {"the vertical part counts too", 0.02f, {0.0f, -12.0f, 16.0f}, {0.0f, -11.7f, 15.6f}},
    {"16 becomes 15.9", 0.02f, {0.0f, 0.0f, -16.0f}, {0.0f, 0.0f, -15.9f}},
    {"15 is left alone", 0.02f, {9.0f, 0.0f, 12.0f}, {9.0f, 0.0f, 12.0f}},
    {"10 is left alone", 0.02f, {0.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
    {"a 0.04 s step takes a fifth of the excess", 0.04f, {20.0f, 0.0f, 0.0f}, {19.0f, 0.0f, 0.0f}},
};

INSTANTIATE_TEST_SUITE_P(DroneFlight, SpeedClamp, ::testing::ValuesIn(kClampCases));

TEST(DroneFlight, ASustainedForceHoldsTheSpeedAboveTheLimit) {
    DroneScene scene;
    scene.setAxes({1.0f, 0.0f, 0.0f, 0.0f});
    // Above 15 the gap to 30 shrinks to nine tenths in each step, so 500 steps are ample to
    // settle. The limit is thus a pull back towards 15 and not a hard cap.
    scene.simulate(10.0f);
    // The force adds 1.5 m/s per step and the clamp takes a tenth of the excess over 15: they balance
    // at 30 m/s after the force (28.5 after the clamp).
    EXPECT_NEAR(glm::length(scene.drone->Velocity()), 30.0f, 0.05f);
}

TEST(DroneFlight, IdleSticksBrakeEveryVelocityComponentWithSlowDownTime) {
    DroneScene scene;
    scene.data->SlowDownTime = 1.0f;
    scene.frame();
    // The speed is about 10.8, below the clamp's limit of 15, so the slowing measured here comes
    // from the braking alone.
    const glm::vec3 start{8.0f, -6.0f, 4.0f};
    scene.body->setVelocity(start);
    glm::vec3 previous = start;
    for (int step = 0; step < 50; ++step) {
        scene.frame();
        const glm::vec3 now = scene.drone->Velocity();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LT(std::abs(now[axis]), std::abs(previous[axis])) << "step " << step << " axis " << axis;
            // A product above zero means the component still has its starting sign, so the braking
            // must not overshoot and reverse the drone.
            EXPECT_GT(now[axis] * start[axis], 0.0f) << "step " << step << " axis " << axis;
        }
        previous = now;
    }
    // A critically damped approach keeps (1 + 2) e^-2 of the start after one smoothing time.
    expectNear(scene.drone->Velocity(), start * 0.406f, 0.1f);
    scene.simulate(3.0f);
    expectNear(scene.drone->Velocity(), glm::vec3(0.0f), 0.05f);
}

// The braking keeps a rate of change between steps. If the rate from an interrupted braking were
// used again, it would push a drone that is already at rest, so the second idle phase must not
// start from it.
TEST(DroneFlight, ADroneAtRestStaysThereAfterItsIdleBrakingWasInterrupted) {
    DroneScene scene;
    scene.setAxes({1.0f, 0.0f, 0.0f, 0.0f});
    scene.simulate(1.0f);
    // The sticks go idle while it flies: the braking gathers its state.
    scene.setAxes({0.0f, 0.0f, 0.0f, 0.0f});
    scene.simulate(0.3f);
    // The player takes the sticks again and the drone comes to rest (against a wall, say).
    scene.setAxes({0.0f, 0.0f, 0.0f, 0.5f});
    scene.frame();
    scene.body->setVelocity(glm::vec3(0.0f));
    scene.setAxes({0.0f, 0.0f, 0.0f, 0.0f});
    scene.frame();
    // Taken after the first idle step, so the distance below covers drift during the idle phase
    // alone.
    const glm::vec3 rest = scene.droneObject->transform().position();
    scene.simulate(5.0f);
    EXPECT_LT(glm::length(scene.drone->Velocity()), 1e-3f);
    EXPECT_LT(glm::distance(scene.droneObject->transform().position(), rest), 0.01f);
}

TEST(DroneFlight, YawAloneCountsAsIdleSoTheTravelBrakesWhileTheHeadingTurns) {
    DroneScene scene;
    scene.frame();
    scene.body->setVelocity({10.0f, 0.0f, 0.0f});
    scene.setAxes({0.0f, 0.0f, 1.0f, 0.0f});
    scene.simulate(4.0f);
    EXPECT_LT(glm::length(scene.drone->Velocity()), 0.5f);
    // 200 steps at 3 degrees aim at 600; the smoothed heading runs behind that, so the check asks
    // for 500.
    EXPECT_GT(scene.drone->CurrentYRotation(), 500.0f);
}

struct YawCase {
    const char* what;
    float heading;
    float yaw;
    int steps;
    float target;
    friend void PrintTo(const YawCase& c, std::ostream* out) { *out << c.what; }
};

class Turning : public ::testing::TestWithParam<YawCase> {};

// The target grows by 3 x yaw per step and is not wrapped: 350 + 60 x 3 = 530, and 10 - 100 x 3 =
// -290. A target that jumped from 360 to 0 would make the smoothed heading swing back.
TEST_P(Turning, AddsMaximumYawSpeedTimesYawPerStepToAnUnwrappedTarget) {
    const YawCase& c = GetParam();
    DroneScene scene({0.0f, 20.0f, 0.0f}, c.heading);
    scene.frame();
    // The remaining checks count from the starting heading, so the test ends here if the first
    // frame did not take it over.
    ASSERT_FLOAT_EQ(scene.drone->targetYRotation(), c.heading);
    scene.setAxes({0.0f, 0.0f, c.yaw, 0.0f});
    float before = scene.drone->CurrentYRotation();
    for (int step = 0; step < c.steps; ++step) {
        scene.frame();
        const float now = scene.drone->CurrentYRotation();
        // Once the lag is constant, the smoothed heading turns as fast as its target. The check
        // waits for the last 5 steps because the turn is still building up before them.
        if (step >= c.steps - 5) {
            EXPECT_NEAR(now - before, 3.0f * c.yaw, 0.01f) << "settled turn rate, step " << step;
        }
        before = now;
        // The body takes the smoothed heading; the target runs ahead of it.
        expectLevelWithHeading(scene.droneObject->transform(), now);
    }
    EXPECT_FLOAT_EQ(scene.drone->targetYRotation(), c.target);
}

const YawCase kYawCases[] = {
    {"full right for 200 steps passes 360", 0.0f, 1.0f, 200, 600.0f},
    {"full right from 350", 350.0f, 1.0f, 60, 530.0f},
    {"full left below zero", 10.0f, -1.0f, 100, -290.0f},
    {"half right", 0.0f, 0.5f, 100, 150.0f},
};

INSTANTIATE_TEST_SUITE_P(DroneFlight, Turning, ::testing::ValuesIn(kYawCases));

struct TiltCase {
    const char* what;
    Axes axes;
    float pitchAmount; // degrees, nose down
    float rollAmount;  // degrees, right side down
    friend void PrintTo(const TiltCase& c, std::ostream* out) { *out << c.what; }
};

class ModelTilt : public ::testing::TestWithParam<TiltCase> {};

// The tilt is 30 degrees times the axis, so half pitch gives 15. The scene starts with heading 30
// to show that the lean is added to the model's local rotation and leaves the body's heading
// alone.
TEST_P(ModelTilt, ReachesTheAmountAndReturnsToLevelWhileTheBodyStaysLevel) {
    const TiltCase& c = GetParam();
    DroneScene scene({0.0f, 50.0f, 0.0f}, 30.0f);
    scene.setAxes(c.axes);
    scene.simulate(0.1f);
    const float earlyPitch = scene.drone->currentPitchAmount();
    scene.simulate(0.9f);
    EXPECT_NEAR(scene.drone->currentPitchAmount(), c.pitchAmount, 0.01f);
    EXPECT_NEAR(scene.drone->currentRollAmount(), c.rollAmount, 0.01f);
    // Without pitch both bounds would be 0 and the strict comparisons would fail, so the roll case
    // skips them.
    if (c.pitchAmount != 0.0f) {
        // Smoothing time 0.1 s: a good part, not all, of the way after 0.1 s.
        EXPECT_GT(std::abs(earlyPitch), 0.4f * std::abs(c.pitchAmount));
        EXPECT_LT(std::abs(earlyPitch), 0.9f * std::abs(c.pitchAmount));
    }
    // A positive roll lowers the right side, which is a negative turn about z, hence the minus
    // sign.
    const glm::quat expected = engine::quatFromEuler({c.pitchAmount, 0.0f, -c.rollAmount});
    EXPECT_GT(std::abs(glm::dot(scene.model->transform().localRotation(), expected)), 0.99999f);
    expectLevelWithHeading(scene.droneObject->transform(), 30.0f);

    scene.setAxes({});
    scene.simulate(1.0f);
    EXPECT_NEAR(scene.drone->currentPitchAmount(), 0.0f, 0.01f);
    EXPECT_NEAR(scene.drone->currentRollAmount(), 0.0f, 0.01f);
    expectNear(scene.model->transform().up(), engine::kUp, 1e-3f);
}

const TiltCase kTiltCases[] = {
    {"full pitch tips the nose 30 down", {1.0f, 0.0f, 0.0f, 0.0f}, 30.0f, 0.0f},
    {"full pitch back lifts it", {-1.0f, 0.0f, 0.0f, 0.0f}, -30.0f, 0.0f},
    {"full roll right banks 30", {0.0f, 1.0f, 0.0f, 0.0f}, 0.0f, 30.0f},
    {"half pitch and roll left", {0.5f, -0.5f, 0.0f, 0.0f}, 15.0f, -15.0f},
};

INSTANTIATE_TEST_SUITE_P(DroneFlight, ModelTilt, ::testing::ValuesIn(kTiltCases));

TEST(DroneFlight, FullPitchTipsTheModelsNoseDown) {
    DroneScene scene;
    scene.setAxes({1.0f, 0.0f, 0.0f, 0.0f});
    scene.simulate(1.0f);
    // A nose 30 degrees down has a forward y of -sin 30 = -0.5. Reading the direction checks the
    // sign without relying on the Euler angles used in ModelTilt.
    EXPECT_LT(scene.model->transform().forward().y, -0.49f);
}

TEST(DroneFlight, ASpinFromOutsideIsUndoneAtTheNextStep) {
    DroneScene scene({0.0f, 20.0f, 0.0f}, 40.0f);
    scene.simulate(0.5f);
    // Writes a foreign heading, pitch, roll and spin to the body. The drone keeps its own heading
    // of 40 and must put it back within one step instead of adopting 70.
    scene.body->setRotation(engine::quatFromEuler({25.0f, 70.0f, 10.0f}));
    scene.body->setAngularVelocity({3.0f, 2.0f, 1.0f});
    scene.frame();
    expectLevelWithHeading(scene.droneObject->transform(), 40.0f);
    expectNear(scene.body->angularVelocity(), glm::vec3(0.0f), 1e-5f);
    EXPECT_NEAR(scene.drone->CurrentYRotation(), 40.0f, 1e-4f);
}

// Runs after the drone's flight step in every physics step, before the world moves.
class AfterFlightProbe : public engine::Component {
public:
    explicit AfterFlightProbe(std::function<void()> check) : check_(std::move(check)) {}
    void onPhysicsStep() override { check_(); }

private:
    std::function<void()> check_;
};

TEST(DroneFlight, AWallHitAtAnAngleNeverTipsOrTurnsTheDrone) {
    DroneScene scene({0.0f, 2.0f, 0.0f}, 30.0f);
    engine::GameObject& wall = scene.engine.createObject("Wall");
    // The wall is 1 thick around z = 6, so its near face is at 5.5, the bound checked below.
    wall.transform().setPosition({0.0f, 2.0f, 6.0f});
    wall.addComponent<engine::BoxCollider>().setSize({200.0f, 10.0f, 1.0f});
    int checks = 0;
    // Added after the flight component, so it sees the pose that the flight step leaves, even
    // while the drone presses against the wall. Reading after a frame would also include what the
    // contact does to the body.
    scene.droneObject->addComponent<AfterFlightProbe>([&] {
        ++checks;
        expectLevelWithHeading(scene.droneObject->transform(), 30.0f, 1e-5f);
    });
    scene.setAxes({1.0f, 0.0f, 0.0f, 0.0f});
    scene.simulate(3.0f);
    // Three seconds are 150 steps of 0.02 s; one fewer is accepted for rounding in the frame time.
    EXPECT_GE(checks, 149);
    EXPECT_LT(scene.droneObject->transform().position().z, 5.5f) << "the wall stops the drone";
    // At heading 30 half of the thrust points along x, so the drone keeps moving sideways once the
    // wall stops its z motion.
    EXPECT_GT(scene.droneObject->transform().position().x, 20.0f) << "and it slides along";
    EXPECT_NEAR(scene.drone->CurrentYRotation(), 30.0f, 1e-4f);
    // Away from the wall, the pose the world leaves after its step is level too.
    scene.setAxes({-1.0f, 0.0f, 0.0f, 0.0f});
    scene.simulate(1.0f);
    expectLevelWithHeading(scene.droneObject->transform(), 30.0f, 1e-4f);
}

TEST(DroneFlight, AHeadingGivenFromOutsideIsReplacedButAPositionStays) {
    DroneScene scene({0.0f, 20.0f, 0.0f}, 0.0f);
    scene.frame();
    // Moves and turns the object between two steps. The drone holds on to its heading but not to a
    // position, so the turn is undone and the new place stays.
    scene.droneObject->transform().setPositionAndRotation({5.0f, 30.0f, 5.0f},
                                                          engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
    scene.frame();
    expectLevelWithHeading(scene.droneObject->transform(), 0.0f);
    expectNear(scene.droneObject->transform().position(), {5.0f, 30.0f, 5.0f}, 1e-3f);
}

TEST(DroneFlight, TheFollowCameraTakesTheDronesHeadingEveryStep) {
    DroneScene scene({0.0f, 20.0f, 0.0f}, 0.0f);
    engine::GameObject& cameraObject = scene.engine.createObject("DroneCamera");
    auto& camera = cameraObject.addComponent<CameraMovement>();
    camera._cameraMovementData = std::make_shared<CameraMovementData>();
    camera._objecToFollow = *scene.droneObject;
    // Full yaw changes the heading by up to 3 degrees a step and half pitch moves the drone at the
    // same time. The camera must therefore step after the drone, or it would show the heading of
    // the step before.
    scene.setAxes({0.5f, 0.0f, 1.0f, 0.0f});
    for (int step = 0; step < 200; ++step) {
        scene.frame();
        const float droneHeading = scene.droneObject->transform().eulerAngles().y;
        EXPECT_NEAR(test::angleBetween(cameraObject.transform().eulerAngles().y, droneHeading), 0.0f, 1e-3f)
            << "step " << step;
    }
}

} // namespace
