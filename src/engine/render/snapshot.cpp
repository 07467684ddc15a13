/*
 * Draws one picture of the engine at a requested size into a hidden window and writes it to a
 * file. The screen size and the main camera's pose are saved first, changed for the picture and
 * put back afterwards, whether or not the file could be written.
 */
#include "engine/render/snapshot.hpp"

#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_system.hpp"

#include <cstdlib>

namespace engine::render {
namespace {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 0.0f;
};

// Reads the local transform, the same space restorePose() writes, so a camera with a parent gets
// back exactly what it had.
CameraPose poseOf(Camera& camera) {
    const Transform& transform = camera.transform();
    return {transform.localPosition(), transform.localRotation(), camera.fieldOfView};
}

void restorePose(Camera& camera, const CameraPose& pose) {
    camera.transform().setLocalPosition(pose.position);
    camera.transform().setLocalRotation(pose.rotation);
    camera.fieldOfView = pose.fieldOfView;
}

} // namespace

bool renderSnapshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                    std::string& error) {
    // Never put a window on the player's screen for this.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.resizable = false;
    settings.vsync = false;
    std::unique_ptr<Window> window = Window::open(settings, error);
    // Nothing in the engine has been changed yet, so this exit has nothing to restore.
    if (!window) {
        return false;
    }
    // The picture leaves the game as it found it: a recording of a run that took pictures then
    // replays, without them, to the same state.
    Screen& screen = engine.system<Screen>();
    CameraViewSystem& views = engine.system<CameraViewSystem>();
    const int oldWidth = screen.width();
    const int oldHeight = screen.height();
    Camera* camera = views.mainCamera();
    // Taken before apply() runs, so it holds the pose from before the picture. Without a main
    // camera the default pose is a filler that is not restored.
    const CameraPose pose = camera ? poseOf(*camera) : CameraPose{};
    screen.setSize(width, height);
    views.setScreenSize({width, height});
    views.apply();
    // Declared after the window, so it is destroyed first, while the window still exists.
    SceneRenderer renderer(window->native());
    renderer.render(engine, width, height);
    // The result is kept rather than returned at once, so a failed write still reaches the
    // restoring steps below.
    const bool written = writeScreenshot(file, width, height, error);
    screen.setSize(oldWidth, oldHeight);
    views.setScreenSize({oldWidth, oldHeight});
    // Comes after the old size is back, so the layout is redone for that size and not for the
    // picture's.
    engine.system<UiSystem>().layOut();
    if (camera) {
        restorePose(*camera, pose);
    }
    return written;
}

} // namespace engine::render
