#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/snapshot.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

// A picture at another size lays the UI out and poses the camera for itself while it draws, and leaves
// both as they were: a recorded run that took pictures replays without them to the same state.
TEST(Snapshot, LeavesTheLayoutAndTheCameraAsItFoundThem) {
    engine::Engine engine;
    engine::GameObject& cameraObject = engine.createObject("camera");
    cameraObject.transform().setPosition({0, 3, -8});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = 50.0f;
    engine::GameObject& canvas = engine.createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    engine::GameObject& panel = engine.createObject("panel", &canvas);
    panel.addComponent<engine::RectTransform>().setSizeDelta({400, 100});
    engine.runFrame(1.0 / 60.0);
    // A view that goes live after the frame: the next frame would pose the camera, the picture does now.
    engine::GameObject& viewObject = engine.createObject("view");
    viewObject.transform().setPosition({5, 1, 5});
    viewObject.addComponent<engine::CameraView>().fieldOfView = 70.0f;
    const glm::vec3 canvasAt = canvas.transform().localPosition();
    const glm::vec3 panelAt = panel.transform().position();
    const glm::vec3 cameraAt = cameraObject.transform().localPosition();
    const glm::quat cameraTurn = cameraObject.transform().localRotation();

    const test::TempDir directory;
    std::string error;
    ASSERT_TRUE(engine::render::renderSnapshot(engine, directory.path() / "shot.png", 320, 480, error))
        << error;

    EXPECT_EQ(canvas.transform().localPosition(), canvasAt);
    EXPECT_EQ(panel.transform().position(), panelAt);
    EXPECT_EQ(cameraObject.transform().localPosition(), cameraAt);
    EXPECT_EQ(cameraObject.transform().localRotation(), cameraTurn);
    EXPECT_EQ(camera.fieldOfView, 50.0f);
    EXPECT_EQ(engine.system<engine::Screen>().width(), 1920);
    EXPECT_EQ(engine.system<engine::Screen>().height(), 1080);
}

} // namespace
