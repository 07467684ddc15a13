#include "app/application.hpp"

#include "app/headless_loop.hpp"
#include "app/scenario/autoplay.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "app/session.hpp"
#include "app/windowed_loop.hpp"
#include "content/scenes.hpp"

#include <cstdio>
#include <string>

namespace app {
namespace {
constexpr int kAutoplayMissions = 5;
} // namespace

int run(const Options& options) {
    Session session(options);
    if (options.script) {
        // A script loads its first scene itself.
        return scenario::runScenario(*options.script, session.engine());
    }
    if (options.autoplay) {
        scenario::AutoplayOptions autoplay;
        autoplay.missions = kAutoplayMissions;
        autoplay.frames = options.frames;
        return scenario::runAutoplay(session.engine(), autoplay);
    }
    if (!session.engine().loadSceneNow(content::kFirstScene)) {
        return 1;
    }
    if (!options.headless) {
        std::string error;
        if (runWindowed(session, options, error)) {
            return 0;
        }
        std::printf("No window could be opened (%s): running headless instead.\n", error.c_str());
    }
    return runHeadless(session, options);
}

} // namespace app
