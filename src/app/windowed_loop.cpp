/*
 * Opens a window at its remembered size, drives the session's engine frame by frame and stores the
 * window's state at the end. Each frame pumps events, advances the engine by the measured time,
 * handles the developer keys, places the cameras, renders, writes due screenshots and only then
 * swaps the buffers. runWindowed hands two callbacks to runFrameLoop; both work by reference on
 * its locals, so the exit code set during a frame is the one that the finishing callback returns.
 */
#include "app/windowed_loop.hpp"

#include "app/bug_report.hpp"
#include "app/car_ai_overlay.hpp"
#include "app/developer_inspector.hpp"
#include "app/session.hpp"
#include "drone/default_bindings.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/input/input_system.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/frame_loop.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/event_pump.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/window.hpp"

#include <chrono>
#include <optional>

namespace app {
namespace {

// The window's size and state are remembered between runs under keys of our own.
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullscreenKey = "WindowFullscreen";

// Called between render and swapBuffers, while the finished frame is still there to be read.
// Taking the requests empties this frame's batch in one go, and each is answered on its own, so
// one failed file does not stop the others.
void captureRequested(engine::Engine& engine, engine::render::Window& window) {
    for (const auto& request : engine.system<engine::platform::ScreenCapture>().takeRequests()) {
        std::string error;
        const bool written =
            engine::render::writeScreenshot(request.file, window.width(), window.height(), error);
        // A request with a callback gets the outcome there and nothing is logged; an empty string
        // means success.
        if (request.done) {
            request.done(written ? std::string() : error);
        } else if (written) {
            engine::log::info("Screenshot saved: " + request.file.string());
        } else {
            engine::log::warning("Screenshot not saved: " + error);
        }
    }
}

} // namespace

// On a first run the defaults of WindowSettings apply. Stored sizes are raised to at least 320 by
// 240, so a remembered width of 100 opens as 320. Only a stored 1 means full screen.
engine::render::WindowSettings savedWindowSettings(const engine::prefs::Store& store) {
    engine::render::WindowSettings settings;
    settings.width = std::max(320, store.getInt(kWidthKey, settings.width));
    settings.height = std::max(240, store.getInt(kHeightKey, settings.height));
    settings.fullscreen = store.getInt(kFullscreenKey, 0) == 1;
    settings.fitDisplay = true;
    return settings;
}

std::optional<int> runWindowed(Session& session, const Options& options, std::string& error,
                               const BeforeFrame& beforeFrame) {
    engine::prefs::Store& store = session.store();
    std::unique_ptr<engine::render::Window> window =
        engine::render::Window::open(savedWindowSettings(store), error);
    if (!window) {
        return std::nullopt;
    }
    int exitCode = 0;
    engine::Engine& engine = session.engine();
    if (replay::Recorder* recorder = session.recorder()) {
        recorder->windowOpened();
    }
    engine::render::EventPump events(engine, *window);
    engine::render::SceneRenderer renderer(window->native());
    engine.system<engine::platform::ScreenCapture>().setRendererAttached(true);
    DeveloperInspector inspector;
    bool carGizmos = false;
    // The filter refers to the renderer, so events may be pumped only while the renderer lives.
    events.setEventFilter([&renderer](const SDL_Event& event) { return renderer.processPanelEvent(event); });

    auto last = std::chrono::steady_clock::now();
    int frame = 0;
    const std::function<bool()> runOneFrame = [&]() {
        // The limit is tested before the frame runs: with a limit of 3, frames 0, 1 and 2 run and
        // the fourth call ends the loop.
        if (engine.quitRequested() || (options.frames && frame >= *options.frames)) {
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        // Runs before the pump, so events pushed here are read in this same frame.
        if (beforeFrame) {
            beforeFrame(frame);
        }
        events.pump();
        engine.runFrame(seconds);
        if (engine.system<engine::InputSystem>().keyDown(savedBugReportKey())) {
            saveBugReport(session);
        }
        if (engine.system<engine::InputSystem>().keyDown(engine::Key::F1)) {
            inspector.toggle();
            // The draw callback refers to the inspector and the engine, which both outlive the
            // loop's frames; an empty function takes the panels away again.
            renderer.setDeveloperPanels(inspector.open()
                                            ? std::function<void()>([&] { inspector.draw(engine); })
                                            : std::function<void()>());
        }
        if (engine.system<engine::InputSystem>().keyDown(engine::Key::F2)) {
            carGizmos = !carGizmos;
            showCarAiGizmos(engine, carGizmos);
            renderer.setDebugOverlay(carGizmos ? carAiOverlay(engine) : engine::render::DebugOverlay());
        }
        if (options.dev && engine.system<engine::InputSystem>().keyDown(engine::Key::F4)) {
            renderer.setStatsOverlay(!renderer.statsOverlay());
        }
        // Comes after the engine's frame, so that the picture shows the cameras where this frame
        // has put them.
        engine.system<engine::CameraViewSystem>().apply();
        renderer.render(engine, window->width(), window->height());
        captureRequested(engine, *window);
        ++frame;
        // The counter has already moved on, so with a limit of 3 this holds while frame 2, the
        // last one, is still unswapped. A quit asked for during this frame counts too, because the
        // next call would return before rendering.
        if (options.screenshot && (engine.quitRequested() || (options.frames && frame == *options.frames))) {
            std::string shotError;
            if (engine::render::writeScreenshot(*options.screenshot, window->width(), window->height(),
                                                shotError)) {
                engine::log::info("Screenshot saved: " + options.screenshot->string());
            } else {
                engine::log::error("Screenshot not saved: " + shotError);
                // The loop still ends normally; only the exit code tells the caller of the
                // failure.
                exitCode = 1;
            }
        }
        window->swapBuffers();
        return true;
    };
    const std::function<int()> finish = [&]() {
        session.finishRecording();
        // A full-screen size is not stored, so the size remembered from the last windowed run
        // survives: a 1280 by 720 window is not replaced by the size of the display.
        if (!window->fullscreen()) {
            store.setInt(kWidthKey, window->width());
            store.setInt(kHeightKey, window->height());
        }
        store.setInt(kFullscreenKey, window->fullscreen() ? 1 : 0);
        return exitCode;
    };
    return engine::platform::runFrameLoop(runOneFrame, finish);
}

} // namespace app
