#pragma once
// Writes the current frame buffer to a PNG file.
#include <filesystem>
#include <string>

namespace engine::render {

// Reads width x height pixels of the bound frame buffer and writes them as a PNG. The file is complete
// or absent: it is written under a temporary name and renamed. False, with the reason, when the file
// cannot be written (its folder is created first).
bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

} // namespace engine::render
