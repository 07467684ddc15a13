#pragma once
// Screenshot requests. Game code asks for a PNG file; the renderer fulfils requests after drawing the
// frame. Without a window nothing can be captured: each request gets a clear warning and no file.
#include "engine/core/engine_system.hpp"

#include <filesystem>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::platform {

class ScreenCapture final : public EngineSystem {
public:
    explicit ScreenCapture(Engine&) {}

    // Asks for the next drawn frame to be written to `file` (its folder is created).
    void request(std::filesystem::path file);
    // The renderer says it is there; from then on it takes the requests.
    void setRendererAttached(bool attached) { rendererAttached_ = attached; }
    // The requests made since the last call, for the renderer.
    std::vector<std::filesystem::path> takeRequests();

    void advance(const Time& time) override;

private:
    std::vector<std::filesystem::path> requests_;
    bool rendererAttached_ = false;
};

} // namespace engine::platform
