#pragma once
// The GL context the renderer asks SDL for: OpenGL 3.3 core on the desktop (gl_context.cpp), OpenGL
// ES 3.0, that is WebGL 2, in the browser (gl_context_web.cpp).
#include <string>

namespace engine::render {

// Sets SDL's context attributes; call before the window is created.
void requestContextAttributes();

// Empty when the current context can run the renderer, else why it cannot.
std::string contextShortcoming();

} // namespace engine::render
