#include "app/application.hpp"

#include "app/headless_loop.hpp"
#include "app/scenario/autoplay.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "app/session.hpp"
#include "app/windowed_loop.hpp"
#include "content/scenes.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/instance_lock.hpp"
#include "engine/render/message_box.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace app {
namespace {
constexpr int kAutoplayMissions = 5;
} // namespace

int run(const Options& options) {
    const std::filesystem::path dataDirectory =
        options.dataDirectory.value_or(engine::platform::defaultDataDirectory());
    std::string directoryProblem;
    engine::platform::ensureDirectory(dataDirectory, directoryProblem);
    engine::platform::InstanceLock lock = engine::platform::InstanceLock::acquire(dataDirectory);
    if (lock.outcome() == engine::platform::InstanceLock::Outcome::HeldElsewhere) {
        const std::string holder = lock.detail().empty() ? "" : " (process " + lock.detail() + ")";
        const std::string message = "Drone Patrol is already running on the data directory " +
                                    dataDirectory.string() + holder + ": close it before starting another.";
        std::fprintf(stderr, "dronepatrol: %s\n", message.c_str());
        if (!options.headless && !options.script && !options.autoplay) {
            engine::render::showErrorBox("Drone Patrol", message);
        }
        return kExitAnotherGameRunning;
    }
    Session session(options, dataDirectory, std::move(lock), directoryProblem);
    if (options.script) {
        // A script loads its first scene itself.
        return scenario::runScenario(*options.script, session.engine());
    }
    if (options.autoplay) {
        scenario::AutoplayOptions autoplay;
        autoplay.missions = kAutoplayMissions;
        return scenario::runAutoplay(session.engine(), autoplay);
    }
    if (!session.engine().loadSceneNow(content::kFirstScene)) {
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

} // namespace app
