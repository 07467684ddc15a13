/*
 * Picks the user's data folder from the environment and makes folders on demand; choosing a path
 * creates nothing.
 */
#include "engine/platform/data_directory.hpp"

#include <cstdlib>
#include <system_error>

namespace engine::platform {

std::filesystem::path userDataDirectory() {
    // The XDG rule: a relative path there is invalid and ignored, as if the variable were unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "dronepatrol";
    }
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "dronepatrol";
    }
    return std::filesystem::current_path() / "dronepatrol-data";
}

bool ensureDirectory(const std::filesystem::path& directory, std::string& error) {
    std::error_code code;
    // A missing path is no failure yet: create_directories overwrites the code.
    if (std::filesystem::is_directory(directory, code)) {
        return true;
    }
    std::filesystem::create_directories(directory, code);
    if (code) {
        error = code.message();
        return false;
    }
    // The path itself decides, since create_directories also returns false when it had nothing to
    // create.
    if (!std::filesystem::is_directory(directory, code)) {
        error = "not a directory";
        return false;
    }
    return true;
}

} // namespace engine::platform
