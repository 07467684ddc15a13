#include "app/application.hpp"

#include "app/headless_loop.hpp"
#include "app/session.hpp"
#include "app/windowed_loop.hpp"
#include "content/scenes.hpp"

#include <cstdio>
#include <string>

namespace app {

int run(const Options& options) {
    Session session(options);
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
