/*
 * Prefers the page's save folder, and takes the user's directory when that is empty.
 */
#include "engine/platform/data_directory.hpp"
#include "engine/platform/web_page.hpp"

namespace engine::platform {

std::filesystem::path defaultDataDirectory() {
    const std::filesystem::path save = web::saveFolder();
    return save.empty() ? userDataDirectory() : save;
}

} // namespace engine::platform
