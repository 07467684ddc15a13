/*
 * Steps the engine by a constant frame time, independent of the real clock, then optionally saves
 * a picture of where it stopped. saveSnapshot also serves script runs that have no window capture.
 */
#include "app/headless_loop.hpp"

#include "app/session.hpp"
#include "engine/log/log.hpp"
#include "engine/render/snapshot.hpp"

#include <string>

namespace app {
namespace {
constexpr double kFrame = 1.0 / 60.0;
// 600 frames of 1/60 s are 10 seconds of game time.
constexpr int kDefaultFrames = 600;
} // namespace

int runHeadless(Session& session, const Options& options) {
    engine::Engine& engine = session.engine();
    const int frames = options.frames.value_or(kDefaultFrames);
    int frame = 0;
    // Quit is tested before each frame, so a requested quit or a count of 0 runs none. The counter
    // outlives the loop for the log line.
    for (; frame < frames && !engine.quitRequested(); ++frame) {
        engine.runFrame(kFrame);
    }
    engine::log::info("Ran " + std::to_string(frame) + " frames headless");
    // Only a requested picture that could not be saved gives 1; quitting early still gives 0.
    return options.screenshot && !saveSnapshot(engine, *options.screenshot) ? 1 : 0;
}

bool saveSnapshot(engine::Engine& engine, const std::filesystem::path& file) {
    std::string error;
    if (!engine::render::renderSnapshot(engine, file, 1280, 720, error)) {
        engine::log::error("Screenshot not saved: " + error);
        return false;
    }
    engine::log::info("Screenshot saved: " + file.string());
    return true;
}

} // namespace app
