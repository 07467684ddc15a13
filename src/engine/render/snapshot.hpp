#pragma once
// Renders the engine's current frame into a PNG without showing a window (SDL's offscreen driver on
// Mesa): headless runs use it for --screenshot and documentation pictures.
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace engine::render {

// False, with the reason, when no offscreen GL context can be had or the file cannot be written.
bool renderSnapshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                    std::string& error);

} // namespace engine::render
