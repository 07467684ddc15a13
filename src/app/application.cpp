#include "app/application.hpp"

#include "app/headless_loop.hpp"
#include "app/replay_loop.hpp"
#include "app/scenario/autoplay.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "app/session.hpp"
#include "app/windowed_loop.hpp"
#include "content/scenes.hpp"
#include "engine/input/input_feed.hpp"

#include <cstdio>
#include <string>

namespace app {
namespace {
constexpr int kAutoplayMissions = 5;

int play(Session& session, const Options& options) {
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
    if (!session.engine().system<engine::InputFeed>().take(engine::SceneLoad{content::kFirstScene})) {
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

} // namespace

int run(const Options& options) {
    if (options.replay) {
        return runReplay(options);
    }
    Session session(options);
    if (!session.recordingError().empty()) {
        std::fprintf(stderr, "dronepatrol: %s\n", session.recordingError().c_str());
        return 2;
    }
    const int code = play(session, options);
    session.finishRecording();
    return code;
}

} // namespace app
