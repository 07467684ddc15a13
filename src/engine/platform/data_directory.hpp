#pragma once
// Where the game keeps saved progress, screenshots and settings.
#include <filesystem>
#include <string>

namespace engine::platform {

// $XDG_DATA_HOME/dronepatrol when that is an absolute path, else $HOME/.local/share/dronepatrol, else
// ./dronepatrol-data.
std::filesystem::path defaultDataDirectory();

// Creates the directory and its parents when missing. False, with the reason in `error`, when it
// cannot be created or is not a directory.
bool ensureDirectory(const std::filesystem::path& directory, std::string& error);

} // namespace engine::platform
