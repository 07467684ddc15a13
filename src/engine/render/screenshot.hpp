#pragma once
// Writes the current frame buffer to a PNG file.
#include <filesystem>
#include <string>

namespace engine::render {

// Reads width x height pixels of the bound frame buffer and writes them as a PNG through
// engine/platform/safe_file_write.hpp: the file is complete or absent, and a device, a FIFO, a link or
// one of the game's own files at the path is refused. False, with the reason, when the file cannot be
// written (its folder is created first).
bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

} // namespace engine::render
