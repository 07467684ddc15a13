#pragma once
// Runs the game in a window until the player quits.
#include "app/options.hpp"

#include <optional>
#include <string>

namespace app {

class Session;

// The process exit code (non-zero when --screenshot could not be written); nullopt, with the reason,
// when no window can be opened (nothing has run then).
std::optional<int> runWindowed(Session& session, const Options& options, std::string& error);

} // namespace app
