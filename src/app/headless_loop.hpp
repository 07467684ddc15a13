#pragma once
// Runs the game without a window at a fixed 1/60 s frame.
#include "app/options.hpp"

namespace app {

class Session;

// Gives the process exit code.
int runHeadless(Session& session, const Options& options);

} // namespace app
