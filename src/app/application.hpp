#pragma once
// Starts the engine with the game's scenes and runs it until it quits; gives the process exit code.
#include "app/options.hpp"

namespace app {

int run(const Options& options);

} // namespace app
