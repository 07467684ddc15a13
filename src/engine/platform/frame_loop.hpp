#pragma once
// Drives a windowed game's frames. On the desktop (frame_loop.cpp) a plain loop: each frame paces
// itself on the display's vertical sync. In the browser (frame_loop_web.cpp) the browser calls one
// frame per animation frame and nothing ever blocks or sleeps.
#include <functional>

namespace engine::platform {

// Runs `frame` until it returns false, then gives finish()'s result: the process's exit code.
// In the browser the call never returns. Its caller's stack stays as it is (locals remain valid while
// frames run) and after the last frame finish()'s result ends the program.
int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish);

// For a caller that runs frames in a loop of its own (a scenario script shown in the page): in the
// browser the page has the thread until its next animation frame (input events, timers, the save's
// copy into IndexedDB), then the call returns with the caller's stack as it was. Only the page's build
// can pause there (ASYNCIFY), and only a loop that shows its frames in the page may call it; on the
// desktop nothing else waits for the thread and the call returns at once.
void awaitNextAnimationFrame();

} // namespace engine::platform
