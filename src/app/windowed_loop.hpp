#pragma once
// Runs the game in a window until the player quits.
#include "app/options.hpp"

#include <string>

namespace app {

class Session;

// False, with the reason, when no window can be opened (nothing has run then).
bool runWindowed(Session& session, const Options& options, std::string& error);

} // namespace app
