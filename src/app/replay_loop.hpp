#pragma once
// `--replay FILE`: plays a recording back in a data directory of its own (a fresh temporary one, never
// the player's), headless or in a window, and compares the state digests it carries with its own.
// Prints both digests at the end.
#include "app/options.hpp"

#include <iostream>
#include <ostream>

namespace app {

inline constexpr int kReplayMatches = 0;
inline constexpr int kReplayMismatch = 1; // the replay went another way; the message names the frame
inline constexpr int kReplayBadFile = 2;  // unreadable, foreign, damaged, another game version

int runReplay(const Options& options, std::ostream& out = std::cout, std::ostream& err = std::cerr);

} // namespace app
