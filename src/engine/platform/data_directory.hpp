#pragma once
// Where the game keeps saved progress, screenshots and settings.
#include <filesystem>
#include <string>

namespace engine::platform {

// The platform's place: on the desktop (default_data_directory.cpp) the user's one; in the browser
// (default_data_directory_web.cpp) "/save", which the page keeps in IndexedDB (web_runtime.js),
// or the user's one when the game runs under Node.
std::filesystem::path defaultDataDirectory();

// $XDG_DATA_HOME/dronepatrol when that is an absolute path, else $HOME/.local/share/dronepatrol, else
// ./dronepatrol-data.
std::filesystem::path userDataDirectory();

// Creates the directory and its parents when missing. False, with the reason in `error`, when it
// cannot be created or is not a directory.
bool ensureDirectory(const std::filesystem::path& directory, std::string& error);

} // namespace engine::platform
