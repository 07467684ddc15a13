#pragma once
// Runs the game in a window until the player quits.
#include "app/options.hpp"
#include "engine/render/window.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine::prefs {
class Store;
}

namespace app {

class Session;

// Called before each frame's events are read, with the frame's number from 0: tests push SDL events.
using BeforeFrame = std::function<void(int frame)>;

// The process exit code (non-zero when --screenshot could not be written); nullopt, with the reason,
// when no window can be opened (nothing has run then).
std::optional<int> runWindowed(Session& session, const Options& options, std::string& error,
                               const BeforeFrame& beforeFrame = {});

// The window's size and state as the last run left them.
engine::render::WindowSettings savedWindowSettings(const engine::prefs::Store& store);

} // namespace app
