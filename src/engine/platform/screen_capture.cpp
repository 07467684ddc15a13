#include "engine/platform/screen_capture.hpp"

#include "engine/log/log.hpp"

namespace engine::platform {

void ScreenCapture::request(std::filesystem::path file) {
    requests_.push_back(std::move(file));
}

std::vector<std::filesystem::path> ScreenCapture::takeRequests() {
    std::vector<std::filesystem::path> taken;
    taken.swap(requests_);
    return taken;
}

void ScreenCapture::advance(const Time&) {
    if (rendererAttached_) {
        return;
    }
    for (const auto& file : takeRequests()) {
        log::warning("Screenshot not taken (running without a window): " + file.string());
    }
}

} // namespace engine::platform
