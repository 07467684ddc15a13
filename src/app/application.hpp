#pragma once
// Starts the engine with the game's scenes and runs it until it quits; gives the process exit code.
#include "app/options.hpp"

namespace app {

// Exit code of a second game started on a data directory that a running game holds.
inline constexpr int kExitAnotherGameRunning = 3;

int run(const Options& options);

} // namespace app
