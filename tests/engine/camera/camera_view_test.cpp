/*
 * Checks which CameraView poses the main camera, and when in the frame that happens. The tests add
 * views, run whole frames and read back the camera's position and field of view, or ask
 * CameraViewSystem for its live view. The view with the highest priority wins, and among equals
 * the one activated last; inactive, disabled and destroyed views do not count. Small components
 * that move a view, switch one on or record the camera's position pin down the order relative to
 * the physics step, the frame and the after-frame callbacks.
 */
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Shorter than the 0.02 s physics step, so a single frame of this length from a new engine runs no
// step.
constexpr double kFrame = 1.0 / 60.0;

class CameraViews : public ::testing::Test {
protected:
    // Views drive only a camera marked main, so without this the poses checked below would not
    // change.
    CameraViews() { camera.isMain = true; }

    // A view on its own object at `position` with the given priority and field of view.
    engine::CameraView& addView(const std::string& name, glm::vec3 position, int priority, float fov) {
        engine::GameObject& object = engine.createObject(name);
        object.transform().setPosition(position);
        auto& view = object.addComponent<engine::CameraView>();
        // Set after the component has been added to a live object, so these tests also rely on
        // priority and field of view being read when the frame runs.
        view.priority = priority;
        view.fieldOfView = fov;
        return view;
    }

    glm::vec3 cameraPosition() const { return camera.transform().position(); }

    engine::Engine engine;
    // Depends on `engine` above having been built first.
    engine::Camera& camera = engine.createObject("Main Camera").addComponent<engine::Camera>();
};

TEST_F(CameraViews, HighestPriorityViewDrivesPoseAndFieldOfView) {
    addView("low", {1, 0, 0}, 5, 40.0f);
    auto& high = addView("high", {2, 0, 0}, 20, 70.0f);
    addView("middle", {3, 0, 0}, 10, 50.0f);
    // Turned right by 90 degrees, the view looks along +x, which the camera's forward vector must
    // then match.
    high.transform().setEulerAngles({0, 90, 0});
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(camera.fieldOfView, 70.0f);
    EXPECT_NEAR(glm::dot(camera.transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
}

TEST_F(CameraViews, TiesGoToTheMostRecentlyActivatedView) {
    auto& first = addView("first", {1, 0, 0}, 10, 60.0f);
    auto& second = addView("second", {2, 0, 0}, 10, 60.0f);
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(engine.system<engine::CameraViewSystem>().liveView(), &second);

    // Off and on again with no frame between still counts as a new activation, so the older view
    // overtakes one of equal priority.
    first.gameObject().setActive(false);
    first.gameObject().setActive(true);
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(engine.system<engine::CameraViewSystem>().liveView(), &first);
}

TEST_F(CameraViews, DeactivatingTheTopViewGivesTheScreenBack) {
    addView("drone", {1, 0, 0}, 10, 60.0f);
    auto& scan = addView("scan", {5, 5, 5}, 10, 30.0f);
    // Switched off before the first frame, so the scan view must not drive the camera even once,
    // although it was added last.
    scan.gameObject().setActive(false);
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(1, 0, 0));

    scan.gameObject().setActive(true);
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(5, 5, 5));
    EXPECT_FLOAT_EQ(camera.fieldOfView, 30.0f);

    scan.gameObject().setActive(false);
    engine.runFrame(kFrame);
    // The drone view was never reactivated. It wins again because it is the one left, and both its
    // position and its field of view come back.
    EXPECT_EQ(cameraPosition(), glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
}

TEST_F(CameraViews, DisabledOrDestroyedViewsStopDriving) {
    addView("base", {1, 0, 0}, 10, 60.0f);
    auto& disabled = addView("disabled", {2, 0, 0}, 30, 60.0f);
    auto& destroyed = addView("destroyed", {3, 0, 0}, 40, 60.0f);
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(3, 0, 0));

    destroyed.gameObject().destroy();
    // Destruction takes effect at the end of a frame, so the first frame may still show the old
    // view. The second must show the next priority down, 30.
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(2, 0, 0));

    // Here only the component is turned off and its object stays active; that alone must take the
    // view out of the running and leave priority 10.
    disabled.setEnabled(false);
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(1, 0, 0));
}

TEST_F(CameraViews, ViewUnderAParentUsesItsWorldPose) {
    engine::GameObject& drone = engine.createObject("drone");
    drone.transform().setPosition({10, 0, 0});
    drone.transform().setEulerAngles({0, 90, 0});
    engine::GameObject& eye = engine.createObject("eye", &drone);
    // With the drone turned to face +x, 4 m behind it is 4 m towards -x: 10 - 4 = 6, and the eye
    // ends up at (6, 2, 0). Using the local position instead would put the camera at (0, 2, -4).
    eye.transform().setLocalPosition({0, 2, -4});
    eye.addComponent<engine::CameraView>();
    engine.runFrame(kFrame);
    const glm::vec3 expected = eye.transform().position();
    EXPECT_NEAR(glm::distance(cameraPosition(), expected), 0.0f, 1e-5f);
    EXPECT_NEAR(expected.x, 6.0f, 1e-5f);
}

TEST_F(CameraViews, SwitchingBetweenADronesTwoViewsShowsWhicheverIsActive) {
    auto& firstPerson = addView("firstPerson", {0, 1, 0}, 10, 60.0f);
    auto& thirdPerson = addView("thirdPerson", {0, 3, -6}, 10, 60.0f);
    firstPerson.gameObject().setActive(false);
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 3, -6));
    for (int press = 0; press < 4; ++press) {
        // Read before either object is toggled, since both calls below and the expected position
        // depend on the old state.
        const bool firstWasActive = firstPerson.gameObject().activeSelf();
        firstPerson.gameObject().setActive(!firstWasActive);
        thirdPerson.gameObject().setActive(firstWasActive);
        engine.runFrame(kFrame);
        EXPECT_EQ(cameraPosition(), firstWasActive ? glm::vec3(0, 3, -6) : glm::vec3(0, 1, 0));
    }
}

// Moves its own view every physics step, as the drone's follow camera does.
class StepMover : public engine::Component {
public:
    // One unit per step from z = 0, so the view's z is the number of physics steps run so far.
    void onPhysicsStep() override { transform().setPosition(transform().position() + glm::vec3(0, 0, 1)); }
};

// Writes down where the main camera is when this component's callbacks run.
class CameraWatcher : public engine::Component {
public:
    // Has to be assigned before the first frame, as both callbacks go through it unconditionally.
    engine::Ref<engine::Camera> camera;
    std::vector<float> seenInFrame;
    std::vector<float> seenAfterFrame;
    void onFrame() override { seenInFrame.push_back(camera->transform().position().z); }
    void onAfterFrame() override { seenAfterFrame.push_back(camera->transform().position().z); }
};

TEST_F(CameraViews, ViewMovedInThePhysicsStepPosesTheCameraBeforeTheFrame) {
    engine::GameObject& follow = engine.createObject("follow");
    follow.addComponent<engine::CameraView>();
    follow.addComponent<StepMover>();
    auto& watcher = engine.createObject("watcher").addComponent<CameraWatcher>();
    watcher.camera = camera;
    // 0.045 s: two 0.02 s physics steps, then one more in the next frame.
    engine.runFrame(0.045);
    // The first frame left 0.005 s over; with 0.015 s more that makes one further 0.02 s step, so
    // z goes from 2 to 3.
    engine.runFrame(0.015);
    // Seeing 2 and 3 already in onFrame means the camera was posed after the physics steps and
    // before the frame callbacks. A camera posed later would lag by a frame and show 0 and 2 here.
    EXPECT_EQ(watcher.seenInFrame, (std::vector<float>{2.0f, 3.0f}));
    EXPECT_EQ(watcher.seenAfterFrame, (std::vector<float>{2.0f, 3.0f}));
}

// Activates its target view in onFrame, as the scanner switches on a target's scan camera.
class ViewSwitcher : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    // The handle is tested first because it converts to false when it names no live object.
    // Activating the target again on later frames is harmless to these checks.
    void onFrame() override {
        if (target) {
            target->setActive(true);
        }
    }
};

TEST_F(CameraViews, ViewActivatedInAFrameTakesOverBeforeThatFramesAfterUpdates) {
    addView("drone", {1, 0, 0}, 10, 60.0f);
    auto& scan = addView("scan", {0, 0, 9}, 10, 60.0f);
    scan.gameObject().setActive(false);
    auto& watcher = engine.createObject("watcher").addComponent<CameraWatcher>();
    watcher.camera = camera;
    engine.runFrame(kFrame);
    // Added only after the first frame, so that frame records the drone view's z of 0.
    auto& switcher = engine.createObject("switcher").addComponent<ViewSwitcher>();
    switcher.target = scan.gameObject();
    engine.runFrame(kFrame);
    // In the second frame the scan view becomes active during onFrame. The 9 shows that the camera
    // is posed again between the frame and after-frame callbacks, not just once before them.
    EXPECT_EQ(watcher.seenAfterFrame, (std::vector<float>{0.0f, 9.0f}));
}

TEST_F(CameraViews, WithoutAViewTheMainCameraKeepsItsPose) {
    camera.transform().setPosition({4, 5, 6});
    camera.fieldOfView = 45.0f;
    engine.runFrame(kFrame);
    EXPECT_EQ(cameraPosition(), glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(camera.fieldOfView, 45.0f);
    // Having no live view is reported as null, and the camera is left alone instead of being reset
    // to defaults.
    EXPECT_EQ(engine.system<engine::CameraViewSystem>().liveView(), nullptr);
}

TEST_F(CameraViews, ViewsDriveOnlyTheCameraMarkedMain) {
    auto& other = engine.createObject("Other Camera").addComponent<engine::Camera>();
    other.transform().setPosition({7, 7, 7});
    addView("view", {1, 0, 0}, 10, 60.0f);
    engine.runFrame(kFrame);
    EXPECT_EQ(other.transform().position(), glm::vec3(7, 7, 7));
    EXPECT_EQ(cameraPosition(), glm::vec3(1, 0, 0));
}

} // namespace
