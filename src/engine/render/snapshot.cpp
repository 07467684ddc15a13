#include "engine/render/snapshot.hpp"

#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/screen.hpp"

#include <cstdlib>

namespace engine::render {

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
    if (!window) {
        return false;
    }
    Screen& screen = engine.system<Screen>();
    const int oldWidth = screen.width();
    const int oldHeight = screen.height();
    screen.setSize(width, height);
    engine.system<CameraViewSystem>().setScreenSize({width, height});
    engine.system<CameraViewSystem>().apply();
    SceneRenderer renderer(window->native());
    renderer.render(engine, width, height);
    const bool written = writeScreenshot(file, width, height, error);
    screen.setSize(oldWidth, oldHeight);
    engine.system<CameraViewSystem>().setScreenSize({oldWidth, oldHeight});
    return written;
}

} // namespace engine::render
