/*
 * Gives a running script a canvas in the browser. openScriptScreen() opens a window from the saved
 * settings and hands it to a CanvasScreen, whose callbacks pump input, show a frame or write a
 * screenshot, the last two through draw(). Null comes back when there is no page or the window
 * cannot open.
 */
#include "app/script_screen.hpp"
#include "app/session.hpp"
#include "app/windowed_loop.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/web_page.hpp"
#include "engine/render/event_pump.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/window.hpp"

namespace app {
namespace {

class CanvasScreen final : public ScriptScreen {
public:
    // The callbacks keep `this` and a reference to the engine, so the object must stay where it
    // was built and the engine must outlive its use.
    CanvasScreen(engine::Engine& engine, std::unique_ptr<engine::render::Window> window)
        : window_(std::move(window)), events_(engine, *window_), renderer_(window_->native()) {
        frames_.pumpEvents = [this] { events_.pump(); };
        frames_.present = [this, &engine] {
            draw(engine);
            window_->swapBuffers();
        };
        // Draws the frame anew and does not swap, so a capture by itself presents nothing.
        frames_.capture = [this, &engine](const std::filesystem::path& file, std::string& error) {
            draw(engine);
            return engine::render::writeScreenshot(file, window_->width(), window_->height(), error);
        };
    }

    const scenario::ScriptWindow& window() const override { return frames_; }

private:
    void draw(engine::Engine& engine) {
        engine.system<engine::CameraViewSystem>().apply();
        renderer_.render(engine, window_->width(), window_->height());
    }

    // Declared first because the event pump and the renderer are built from it; it is also
    // destroyed after them.
    std::unique_ptr<engine::render::Window> window_;
    engine::render::EventPump events_;
    engine::render::SceneRenderer renderer_;
    scenario::ScriptWindow frames_;
};

} // namespace

std::unique_ptr<ScriptScreen> openScriptScreen(Session& session) {
    // Under Node there is no page, so no canvas.
    if (engine::platform::web::saveStorage() == engine::platform::web::SaveStorage::None) {
        return nullptr;
    }
    std::string error;
    std::unique_ptr<engine::render::Window> window =
        engine::render::Window::open(savedWindowSettings(session.store()), error);
    if (!window) {
        engine::log::warning("The script runs unseen: no canvas to draw on (" + error + ")");
        return nullptr;
    }
    return std::make_unique<CanvasScreen>(session.engine(), std::move(window));
}

} // namespace app
