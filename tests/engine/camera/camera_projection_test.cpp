/*
 * Checks how a Camera turns world points into viewport and screen coordinates, against values
 * derived by hand from the field of view and depth. The fixture gives the engine's
 * CameraViewSystem an 800x600 screen and marks one 60-degree camera as main; the tests then move
 * the object, the clip planes or the screen size and read the camera back. Viewport x and y run
 * from 0 to 1 from the lower-left corner, and z is the signed distance along the camera's view
 * direction. The matrices given to a renderer are held to the same results as the point functions.
 */
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kFov = 60.0f;
constexpr engine::ScreenSize kScreen{800, 600};

class CameraProjection : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the engine, the object and the camera
    // already exist here.
    CameraProjection() {
        engine.system<engine::CameraViewSystem>().setScreenSize(kScreen);
        camera.fieldOfView = kFov;
        camera.isMain = true;
    }

    // Half the view's height and width at depth `z` (where the viewport reaches 1).
    static float halfHeightAt(float z) { return z * std::tan(glm::radians(kFov) * 0.5f); }
    static float halfWidthAt(float z) { return halfHeightAt(z) * kScreen.aspect(); }

    // Must stay first: members are built in declaration order, and the object and camera below are
    // made through it.
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Main Camera");
    engine::Camera& camera = object.addComponent<engine::Camera>();
};

// One row of the table below. `viewport` also yields the expected screen point, by scaling x by
// 800 and y by 600 and keeping z as it is.
struct ProjectionCase {
    const char* what;
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler;
    glm::vec3 point;
    glm::vec3 viewport;
};

TEST_F(CameraProjection, WorldToViewportAndScreenPoints) {
    const float h = halfHeightAt(10.0f);
    const float w = halfWidthAt(10.0f);
    const ProjectionCase cases[] = {
        {"straight ahead: the centre, depth 10", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"on the right edge", {0, 0, 0}, {0, 0, 0}, {w, 0, 10}, {1.0f, 0.5f, 10}},
        {"on the top edge", {0, 0, 0}, {0, 0, 0}, {0, h, 10}, {0.5f, 1.0f, 10}},
        {"lower-left corner", {0, 0, 0}, {0, 0, 0}, {-w, -h, 10}, {0.0f, 0.0f, 10}},
        {"straight behind: the centre, negative depth", {0, 0, 0}, {0, 0, 0}, {0, 0, -10}, {0.5f, 0.5f, -10}},
        {"behind and to the right: mirrored to the left",
         {0, 0, 0},
         {0, 0, 0},
         {w, 0, -10},
         {0.0f, 0.5f, -10}},
        {"camera moved: depth counts from the camera", {2, 3, -5}, {0, 0, 0}, {2, 3, 5}, {0.5f, 0.5f, 10}},
        {"camera turned right 90: +x is ahead", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {0.5f, 0.5f, 10}},
        {"camera turned right 90: +z is on its left", {0, 0, 0}, {0, 90, 0}, {10, 0, w}, {0.0f, 0.5f, 10}},
        {"camera tipped down 90: -y is ahead", {0, 0, 0}, {90, 0, 0}, {0, -10, 0}, {0.5f, 0.5f, 10}},
    };
    // Each row sets both position and rotation, so nothing carries over from the row before. In
    // the row behind and to the right, dividing x = w by depth -10 flips the sign, which puts the
    // point at viewport 0 instead of 1.
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        object.transform().setPosition(c.cameraPosition);
        object.transform().setEulerAngles(c.cameraEuler);
        const glm::vec3 viewport = camera.worldToViewportPoint(c.point);
        EXPECT_NEAR(viewport.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(viewport.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(viewport.z, c.viewport.z, 1e-4f);
        const glm::vec3 screen = camera.worldToScreenPoint(c.point);
        EXPECT_NEAR(screen.x, c.viewport.x * 800.0f, 0.05f);
        EXPECT_NEAR(screen.y, c.viewport.y * 600.0f, 0.05f);
        EXPECT_NEAR(screen.z, c.viewport.z, 1e-4f);
    }
}

// At depth 0 the perspective divide has no finite answer. The result must still be a usable
// number, far off to the side the point lies on (x above 1), while z reports exactly 0.
TEST_F(CameraProjection, PointInTheCameraPlaneStaysFiniteWithZeroDepth) {
    const glm::vec3 viewport = camera.worldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(viewport.x));
    EXPECT_TRUE(std::isfinite(viewport.y));
    EXPECT_GT(viewport.x, 1.0f);
    EXPECT_EQ(viewport.z, 0.0f);
}

TEST_F(CameraProjection, AspectFollowsTheScreenSizeTheWindowSets) {
    EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);
    engine.system<engine::CameraViewSystem>().setScreenSize({1920, 1080});
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    // A point straight ahead lands on half the new size, 960 and 540, so the new size reaches the
    // screen conversion as well as the aspect.
    const glm::vec3 screen = camera.worldToScreenPoint({0, 0, 4});
    EXPECT_NEAR(screen.x, 960.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 540.0f, 1e-3f);
}

TEST_F(CameraProjection, DegenerateScreenSizeIsIgnoredWithAWarning) {
    // The sink has to exist before the call that logs, or there is nothing to count.
    engine::log::CaptureSink log;
    engine.system<engine::CameraViewSystem>().setScreenSize({0, 0});
    // A rejected size leaves the one set by the fixture in force. A height of 0 would otherwise
    // enter the aspect as a divisor.
    EXPECT_EQ(camera.screenSize(), kScreen);
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Screen size 0x0 ignored"), 1);
}

TEST_F(CameraProjection, RendererMatricesAgreeWithTheViewportPoints) {
    // A pose with an offset and a turn about each axis, so a swapped axis or a wrong rotation
    // order cannot cancel out.
    object.transform().setPosition({1, 2, 3});
    object.transform().setEulerAngles({20, 130, 10});
    const glm::vec3 points[] = {
        object.transform().transformPoint({0.5f, -0.3f, 7}),
        object.transform().transformPoint({-2, 1, 40}),
        object.transform().transformPoint({0, 0, 1}),
    };
    for (const glm::vec3& point : points) {
        // Matrices apply right to left: world to view, then view to clip. Dividing by w gives -1
        // to 1, which is halved and shifted to 0 to 1 for the comparison.
        const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(point, 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        const glm::vec3 viewport = camera.worldToViewportPoint(point);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
        // The projection leaves the view depth in w, so it must equal the viewport's z without any
        // scaling.
        EXPECT_NEAR(clip.w, viewport.z, 1e-4f);
    }
}

TEST_F(CameraProjection, DepthRunsFromMinusOneAtNearToOneAtFar) {
    camera.nearClip = 0.5f;
    camera.farClip = 200.0f;
    const glm::mat4 projection = camera.projectionMatrix();
    const auto ndcDepth = [&](float z) {
        // Depth goes in as positive z, because the camera looks along +z in its own space.
        const glm::vec4 clip = projection * glm::vec4(0, 0, z, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(0.5f), -1.0f, 1e-5f);
    EXPECT_NEAR(ndcDepth(200.0f), 1.0f, 1e-5f);
}

TEST_F(CameraProjection, MainCameraIsTheLiveOneMarkedMain) {
    engine::GameObject& other = engine.createObject("Other Camera");
    other.addComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::findMain(engine), &camera);
    object.setActive(false);
    EXPECT_EQ(engine::Camera::findMain(engine), nullptr);
    object.setActive(true);
    EXPECT_EQ(engine::Camera::findMain(engine), &camera);
}

} // namespace
