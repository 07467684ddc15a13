#include "app/application.hpp"
#include "app/options.hpp"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a write then fails like a full disk instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dronepatrol: %s\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    if (parsed.options.version) {
        std::printf("%s", app::versionLine().c_str());
        return 0;
    }
    if (parsed.options.help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }
    return app::run(parsed.options);
}
