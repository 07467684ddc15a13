#pragma once
// Runs the game without a window at a fixed 1/60 s frame.
#include "app/options.hpp"

#include <filesystem>

namespace engine {
class Engine;
}

namespace app {

class Session;

// Gives the process exit code.
int runHeadless(Session& session, const Options& options);

// Renders the engine's current frame offscreen to the PNG `file` and logs whether it was saved.
bool saveSnapshot(engine::Engine& engine, const std::filesystem::path& file);

} // namespace app
