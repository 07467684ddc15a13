/*
 * Queues screenshot requests until the renderer takes them; with no renderer attached, advance()
 * takes them itself and ends each with an error or a log warning.
 */
#include "engine/platform/screen_capture.hpp"

#include "engine/log/log.hpp"

namespace engine::platform {

void ScreenCapture::request(std::filesystem::path file, Completion done) {
    requests_.push_back({std::move(file), std::move(done)});
}

std::vector<ScreenCapture::Request> ScreenCapture::takeRequests() {
    std::vector<Request> taken;
    taken.swap(requests_);
    return taken;
}

void ScreenCapture::advance(const Time&) {
    if (rendererAttached_) {
        return;
    }
    // The queue is emptied first, so a request made inside a completion waits for the next
    // advance().
    for (const Request& taken : takeRequests()) {
        if (taken.done) {
            taken.done("running without a window");
        } else {
            log::warning("Screenshot not taken (running without a window): " + taken.file.string());
        }
    }
}

} // namespace engine::platform
