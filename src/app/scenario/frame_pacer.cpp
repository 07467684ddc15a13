/*
 * Pumps events before a frame and, once a batch is over, shows the picture and waits for the page.
 */
#include "app/scenario/frame_pacer.hpp"

#include "engine/platform/frame_loop.hpp"

namespace scenario {

void FramePacer::beforeFrame() {
    if (window_) {
        window_->pumpEvents();
    }
}

void FramePacer::afterFrame(bool realTime) {
    if (!window_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!realTime && std::chrono::duration<double>(now - batchStart_).count() < batchSeconds_) {
        return;
    }
    window_->present();
    engine::platform::awaitNextAnimationFrame();
    // Read again so that the wait does not count toward the next batch.
    batchStart_ = std::chrono::steady_clock::now();
}

} // namespace scenario
