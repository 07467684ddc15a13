/*
 * Calls frames back to back on the caller's thread, at least once.
 */
#include "engine/platform/frame_loop.hpp"

namespace engine::platform {

int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish) {
    while (frame()) {
    }
    return finish();
}

void awaitNextAnimationFrame() {}

} // namespace engine::platform
