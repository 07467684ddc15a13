#include "app/application.hpp"

#include "app/headless_loop.hpp"
#include "app/replay_loop.hpp"
#include "app/scenario/autoplay.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "app/script_screen.hpp"
#include "app/session.hpp"
#include "app/windowed_loop.hpp"
#include "content/scenes.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/instance_lock.hpp"
#include "engine/platform/safe_file_write.hpp"
#include "engine/render/message_box.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace app {
namespace {
constexpr int kAutoplayMissions = 5;

// The picture of where a script ended: its window's own where it has one, else drawn off screen.
bool saveScriptSnapshot(Session& session, const scenario::ScriptWindow* window,
                        const std::filesystem::path& file) {
    if (!window || !window->capture) {
        return saveSnapshot(session.engine(), file);
    }
    std::string error;
    if (!window->capture(file, error)) {
        engine::log::error("Screenshot not saved: " + error);
        return false;
    }
    engine::log::info("Screenshot saved: " + file.string());
    return true;
}

int play(Session& session, const Options& options) {
    if (options.script || options.autoplay) {
        int result = 0;
        const std::unique_ptr<ScriptScreen> screen = openScriptScreen(session);
        const scenario::ScriptWindow* window = screen ? &screen->window() : nullptr;
        if (options.script) {
            // A script loads its first scene itself.
            scenario::ScenarioOptions scenarioOptions;
            scenarioOptions.window = window;
            result = scenario::runScenario(*options.script, session.engine(), scenarioOptions);
        } else {
            scenario::AutoplayOptions autoplay;
            autoplay.missions = kAutoplayMissions;
            autoplay.frames = options.frames;
            autoplay.window = window;
            result = scenario::runAutoplay(session.engine(), autoplay);
        }
        // The picture of where the run ended; a run that failed keeps its own exit code.
        if (options.screenshot && !saveScriptSnapshot(session, window, *options.screenshot) && result == 0) {
            result = 1;
        }
        return result;
    }
    if (!session.engine().system<engine::InputFeed>().take(engine::SceneLoad{content::kFirstScene})) {
        return 1;
    }
    if (!options.headless) {
        std::string error;
        if (const std::optional<int> exitCode = runWindowed(session, options, error)) {
            return *exitCode;
        }
        std::printf("No window could be opened (%s): running headless instead.\n", error.c_str());
    }
    return runHeadless(session, options);
}

// One line, and a box when the game would open a window; nothing else is touched.
int refuseSecondGame(const Options& options, const DataDirectoryClaim& claim) {
    const std::string holder = claim.lock.detail().empty() ? "" : " (process " + claim.lock.detail() + ")";
    const std::string message = "Drone Patrol is already running on the data directory " +
                                claim.directory.string() + holder + ": close it before starting another.";
    std::fprintf(stderr, "dronepatrol: %s\n", message.c_str());
    if (!options.headless && !options.script && !options.autoplay) {
        engine::render::showErrorBox("Drone Patrol", message);
    }
    return kExitAnotherGameRunning;
}

// A screenshot or recording that would replace a device, a link or the game's own files is refused
// before anything is opened.
std::string refusedTarget(const Options& options) {
    for (const std::optional<std::filesystem::path>& target : {options.screenshot, options.record}) {
        if (target) {
            if (const std::string refusal = engine::platform::refusalToReplace(*target); !refusal.empty()) {
                return "cannot write " + target->string() + ": " + refusal;
            }
        }
    }
    return {};
}

} // namespace

int run(const Options& options) {
    const engine::platform::GuardedFiles guarded(gameFilesIn(dataDirectoryOf(options)));
    if (const std::string refused = refusedTarget(options); !refused.empty()) {
        std::fprintf(stderr, "dronepatrol: %s\n", refused.c_str());
        return 1;
    }
    if (options.replay) {
        return runReplay(options);
    }
    DataDirectoryClaim claim = claimDataDirectory(options);
    if (claim.lock.outcome() == engine::platform::InstanceLock::Outcome::HeldElsewhere) {
        return refuseSecondGame(options, claim);
    }
    Session session(options, std::move(claim));
    if (!session.recordingError().empty()) {
        std::fprintf(stderr, "dronepatrol: %s\n", session.recordingError().c_str());
        return 1;
    }
    const int code = play(session, options);
    session.finishRecording();
    if (!session.recordingError().empty()) {
        // The game ran, but the recording asked for is not whole.
        std::fprintf(stderr, "dronepatrol: %s\n", session.recordingError().c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

} // namespace app
