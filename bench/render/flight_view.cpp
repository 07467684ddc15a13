/*
 * Opens a window, builds the game engine and plays a short scripted flight, leaving the game at
 * the view to be rendered. Failure is reported through an empty window and an error text, so
 * callers check window() before using the engine or step().
 */
#include "flight_view.hpp"

#include "app/scenario/scenario_runner.hpp"
#include "content/scenes.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/ui/screen.hpp"

#include <cstdint>
#include <sstream>

namespace render_bench {
namespace {

constexpr std::uint32_t kSeed = 2;

constexpr const char* kFlight = R"(pref set IsFirstTimeInGame 1
scene Gameplay
frames 1
wait 2
press UIManager.fakePlateMessage["FakePlateMessageCard/TakeActionButton"]
axis throttle 1
axis pitch 0.6
wait 2.5
axis throttle 0
axis pitch 0
wait 0.5
)";

} // namespace

// scope_ is built from store_, so store_ has to stay declared before it.
FlightView::FlightView() : store_(engine::prefs::Store::inMemory()), scope_(store_) {
    window_ = engine::render::Window::open({.title = "bench",
                                            .width = kWidth,
                                            .height = kHeight,
                                            .fullscreen = false,
                                            .resizable = false,
                                            .vsync = false},
                                           error_);
    if (!window_) {
        // engine_ is still null on this path, so engine() and step() must not be called.
        return;
    }
    // The seed whose first city draws the fake plate mission the flight takes.
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = kSeed});
    engine_->system<engine::Screen>().setSize(kWidth, kHeight);
    engine_->system<engine::CameraViewSystem>().setScreenSize({kWidth, kHeight});
    content::registerScenes(*engine_);
    std::ostringstream out;
    std::ostringstream err;
    if (scenario::runScenarioText(kFlight, "flight", *engine_, {.out = &out, .err = &err}) !=
        scenario::kScenarioPassed) {
        error_ = "the flight did not run: " + err.str();
        // Dropping the window marks the failure, though the engine remains.
        window_.reset();
    }
}

void FlightView::step() {
    engine_->runFrame(1.0 / 60.0);
    // Runs after the frame so the views follow where the cameras ended up in it.
    engine_->system<engine::CameraViewSystem>().apply();
}

} // namespace render_bench
