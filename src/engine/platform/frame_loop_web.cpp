#include "engine/platform/frame_loop.hpp"

#include <cstdlib>
#include <emscripten.h>

namespace engine::platform {
namespace {

// clang-format off
// Pauses the caller's stack (ASYNCIFY, the page's build only) until the page's next animation frame.
EM_ASYNC_JS(void, pageAnimationFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on

struct Loop {
    const std::function<bool()>* frame = nullptr;
    const std::function<int()>* finish = nullptr;
};

void runOneFrame(void* argument) {
    const Loop& loop = *static_cast<const Loop*>(argument);
    if ((*loop.frame)()) {
        return;
    }
    emscripten_cancel_main_loop();
    std::exit((*loop.finish)());
}

} // namespace

int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish) {
    // Lives on this stack frame, which emscripten keeps while the loop runs.
    Loop loop{&frame, &finish};
    // 0 frames per second: the browser's animation frame sets the pace.
    emscripten_set_main_loop_arg(runOneFrame, &loop, 0, true);
    return 0;
}

void awaitNextAnimationFrame() {
    pageAnimationFrame();
}

} // namespace engine::platform
