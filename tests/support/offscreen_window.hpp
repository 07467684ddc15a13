#pragma once
// A small window of SDL's offscreen driver with a GL context, for render tests.
#include "engine/render/window.hpp"

#include <memory>
#include <string>

namespace test {

// nullptr, with the reason in `error`, when no GL context can be had.
inline std::unique_ptr<engine::render::Window> openOffscreenWindow(int width, int height,
                                                                   std::string& error) {
    return engine::render::Window::open({.title = "render test",
                                         .width = width,
                                         .height = height,
                                         .fullscreen = false,
                                         .resizable = false,
                                         .vsync = false},
                                        error);
}

} // namespace test
