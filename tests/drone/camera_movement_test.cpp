/*
 * Steps a small engine by hand and checks where the follow camera ends up, how it tilts and how
 * fast it gets there. The fixture's build creates the drone and the camera that follows it, and
 * has to come before run and view, which use what it creates. A Mover changes the drone's pose in
 * the physics step, the camera reacts in its own step, and the tests then read the camera's
 * transform and extra tilt. Long runs check settled values; single steps check the first tilt and
 * the order of drone and camera.
 */
#include "drone/camera_movement.hpp"
#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

constexpr double kStep = 0.02; // one physics step per frame

// Moves the followed object in the physics step, before the camera's step.
class Mover : public engine::Component {
public:
    explicit Mover(std::function<void(engine::Transform&)> move) : move_(std::move(move)) {}
    void onPhysicsStep() override { move_(transform()); }

private:
    std::function<void(engine::Transform&)> move_;
};

class DroneFollowCamera : public ::testing::Test {
protected:
    // The test body calls this instead of SetUp, because the cases differ in pose, scale and
    // motion. The camera gets its data and its target before the first frame runs.
    void build(glm::vec3 dronePosition, float heading, std::function<void(engine::Transform&)> move,
               glm::vec3 droneScale = glm::vec3(1.0f)) {
        drone = &engine.createObject("Drone");
        drone->transform().setPosition(dronePosition);
        drone->transform().setEulerAngles({0.0f, heading, 0.0f});
        drone->transform().setLocalScale(droneScale);
        drone->addComponent<Mover>(std::move(move));
        cameraObject = &engine.createObject("DroneCamera");
        camera = &cameraObject->addComponent<CameraMovement>();
        camera->_cameraMovementData = data;
        camera->_objecToFollow = *drone;
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            engine.runFrame(kStep);
        }
    }
    engine::Transform& view() { return cameraObject->transform(); }

    engine::Engine engine;
    std::shared_ptr<CameraMovementData> data = std::make_shared<CameraMovementData>();
    engine::GameObject* drone = nullptr;
    engine::GameObject* cameraObject = nullptr;
    CameraMovement* camera = nullptr;
};

void expectEulerNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    for (int axis = 0; axis < 3; ++axis) {
        // Brings the difference into the range around zero, so angles on both sides of 0 count as
        // close. With actual 359.9 and expected 0 the sum is 539.9, which wraps to 179.9 and
        // leaves -0.1 instead of 359.9.
        const float difference = engine::wrapAngle360(actual[axis] - expected[axis] + 180.0f) - 180.0f;
        EXPECT_NEAR(difference, 0.0f, tolerance)
            << "axis " << axis << ": " << actual[axis] << " vs " << expected[axis];
    }
}

struct HoverCase {
    const char* what;
    glm::vec3 position;
    float heading;
    glm::vec3 scale;
    glm::vec3 settled; // where the camera comes to rest
    friend void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.what; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class Hovering : public DroneFollowCamera, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(Hovering, SettlesAtTheOffsetLookingDown14DegreesAlongTheHeading) {
    const HoverCase& c = GetParam();
    build(
        c.position, c.heading, [](engine::Transform&) {}, c.scale);
    run(250);
    const glm::vec3 at = view().position();
    EXPECT_NEAR(at.x, c.settled.x, 1e-3f);
    EXPECT_NEAR(at.y, c.settled.y, 1e-3f);
    EXPECT_NEAR(at.z, c.settled.z, 1e-3f);
    EXPECT_NEAR(camera->cameraTiltRotation(), 0.0f, 1e-3f);
    expectEulerNear(view().eulerAngles(), {14.0f, c.heading, 0.0f}, 1e-2f);
}

// The resting place is the offset (0, 2, -4) scaled, turned and moved with the drone. Heading 90
// turns it into (-4, 2, 0), and adding (10, 5, 3) gives (6, 7, 3).
const HoverCase kHoverCases[] = {
    {"at the origin facing +z", {0.0f, 0.0f, 0.0f}, 0.0f, glm::vec3(1.0f), {0.0f, 2.0f, -4.0f}},
    {"facing +x: behind is -x", {10.0f, 5.0f, 3.0f}, 90.0f, glm::vec3(1.0f), {6.0f, 7.0f, 3.0f}},
    {"facing -z", {0.0f, 1.0f, 0.0f}, 180.0f, glm::vec3(1.0f), {0.0f, 3.0f, 4.0f}},
    {"a drone scaled 2 doubles the offset", {0.0f, 0.0f, 0.0f}, 0.0f, glm::vec3(2.0f), {0.0f, 4.0f, -8.0f}},
};

INSTANTIATE_TEST_SUITE_P(DroneCamera, Hovering, ::testing::ValuesIn(kHoverCases));

struct ClimbCase {
    float risePerStep; // units the drone (and so the camera) rises per step
    float tilt;        // settled extra tilt, degrees
};

class Climbing : public DroneFollowCamera, public ::testing::WithParamInterface<ClimbCase> {};

// In a steady climb the camera's lag stops changing, so it rises as much per step as the drone and
// the tilt goal stays constant. A rise of 0.1 times -10 gives -1 degree and a pitch of 13; sinking
// by 0.05 gives +0.5 and 14.5.
TEST_P(Climbing, TheExtraTiltSettlesAtMinusStrengthTimesTheRisePerStep) {
    const float rise = GetParam().risePerStep;
    build({0.0f, 50.0f, 0.0f}, 30.0f,
          [rise](engine::Transform& t) { t.setPosition(t.position() + glm::vec3(0.0f, rise, 0.0f)); });
    run(400);
    EXPECT_NEAR(camera->cameraTiltRotation(), GetParam().tilt, 1e-3f);
    expectEulerNear(view().eulerAngles(), {14.0f + GetParam().tilt, 30.0f, 0.0f}, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(DroneCamera, Climbing,
                         ::testing::Values(ClimbCase{0.1f, -1.0f}, ClimbCase{0.02f, -0.2f},
                                           ClimbCase{-0.05f, 0.5f}, ClimbCase{0.0f, 0.0f}));

TEST_F(DroneFollowCamera, TheFirstStepMeasuresTheRiseFromHeightZero) {
    build({0.0f, 0.0f, 0.0f}, 0.0f, [](engine::Transform&) {});
    // The height remembered from the step before starts at zero, so a camera placed at y = 2
    // measures a rise of 2 although it does not move.
    view().setPosition({0.0f, 2.0f, -4.0f}); // already at its goal, 2 units up
    run(1);
    // The goal is -10 x 2 degrees; one step takes 10 x 0.02 of it.
    EXPECT_NEAR(camera->cameraTiltRotation(), -4.0f, 1e-4f);
    expectEulerNear(view().eulerAngles(), {10.0f, 0.0f, 0.0f}, 1e-3f);
    // From the second step on the height no longer changes, so the tilt goal is 0 again and the
    // extra tilt fades.
    run(200);
    EXPECT_NEAR(camera->cameraTiltRotation(), 0.0f, 1e-3f);
}

TEST_F(DroneFollowCamera, TheHeadingFollowsTheDroneEveryStepWhileThePositionLags) {
    // Turning 3 degrees a step from 350 passes 360 on the fourth step, hence the wrapped
    // difference below. The small tolerance also fixes the order: a camera that stepped before the
    // Mover would be 3 degrees behind.
    build({0.0f, 10.0f, 0.0f}, 350.0f, [](engine::Transform& t) { t.rotateLocal({0.0f, 3.0f, 0.0f}); });
    float largestLag = 0.0f;
    for (int step = 0; step < 150; ++step) {
        run(1);
        SCOPED_TRACE(step);
        const float headingDifference =
            engine::wrapAngle360(view().eulerAngles().y - drone->transform().eulerAngles().y + 180.0f) -
            180.0f;
        EXPECT_NEAR(headingDifference, 0.0f, 1e-3f);
        const glm::vec3 goal = drone->transform().transformPoint(data->Offset);
        largestLag = std::max(largestLag, glm::length(view().position() - goal));
    }
    EXPECT_GT(largestLag, 0.5f) << "the position glides behind the turn";
}

TEST(DroneCamera, AShorterFollowSpeedClosesTheGapFaster) {
    // A fresh engine per call gives the compared runs the same start. Ten frames are 0.2 seconds,
    // short enough to leave a gap to compare.
    auto gapAfter = [](float followSpeed) {
        engine::Engine engine;
        auto data = std::make_shared<CameraMovementData>();
        data->FollowSpeed = followSpeed;
        engine::GameObject& drone = engine.createObject("Drone");
        drone.transform().setPosition({20.0f, 0.0f, 0.0f});
        engine::GameObject& cameraObject = engine.createObject("DroneCamera");
        auto& camera = cameraObject.addComponent<CameraMovement>();
        camera._cameraMovementData = data;
        camera._objecToFollow = drone;
        for (int i = 0; i < 10; ++i) {
            engine.runFrame(kStep);
        }
        return glm::length(cameraObject.transform().position() - glm::vec3(20.0f, 2.0f, -4.0f));
    };
    EXPECT_LT(gapAfter(0.05f), gapAfter(0.1f));
    EXPECT_LT(gapAfter(0.1f), gapAfter(0.4f));
}

TEST_F(DroneFollowCamera, HoldsStillWhileTheDroneIsInactiveAndTrailsItOnceActive) {
    build({10.0f, 5.0f, 0.0f}, 90.0f, [](engine::Transform&) {});
    drone->setActive(false);
    const glm::vec3 start = view().position();
    const glm::quat startRotation = view().rotation();
    run(50);
    // Exact equality is meant here: an inactive target must leave the pose untouched, not merely
    // close to where it was.
    EXPECT_EQ(view().position(), start);
    EXPECT_EQ(view().rotation(), startRotation);
    EXPECT_EQ(camera->cameraTiltRotation(), 0.0f);

    drone->setActive(true);
    run(250);
    const glm::vec3 settled = drone->transform().transformPoint(data->Offset);
    EXPECT_NEAR(glm::distance(view().position(), settled), 0.0f, 1e-3f);
    expectEulerNear(view().eulerAngles(), {CameraMovement::kLookDownDegrees, 90.0f, 0.0f}, 1e-2f);
}

} // namespace
