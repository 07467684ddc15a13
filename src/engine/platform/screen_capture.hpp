#pragma once
// Screenshot requests. Game code asks for a PNG file; the renderer fulfils requests after drawing the
// frame and reports each outcome to the request's completion. Without a window nothing can be captured:
// each request ends with that failure and no file.
#include "engine/core/engine_system.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::platform {

class ScreenCapture final : public EngineSystem {
public:
    explicit ScreenCapture(Engine&) {}

    // Called once the file is complete (`error` empty) or could not be written (`error` says why).
    using Completion = std::function<void(const std::string& error)>;
    struct Request {
        std::filesystem::path file;
        Completion done; // may be empty: the renderer then logs the outcome itself
    };

    // Asks for the next drawn frame to be written to `file` (its folder is created).
    void request(std::filesystem::path file, Completion done = {});
    // The renderer says it is there; from then on it takes the requests.
    void setRendererAttached(bool attached) { rendererAttached_ = attached; }
    // The requests made since the last call, for the renderer, which must complete each.
    std::vector<Request> takeRequests();

    void advance(const Time& time) override;

private:
    std::vector<Request> requests_;
    bool rendererAttached_ = false;
};

} // namespace engine::platform
