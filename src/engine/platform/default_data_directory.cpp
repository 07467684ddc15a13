/*
 * Makes the user's data directory the default, without changes.
 */
#include "engine/platform/data_directory.hpp"

namespace engine::platform {

std::filesystem::path defaultDataDirectory() {
    return userDataDirectory();
}

} // namespace engine::platform
