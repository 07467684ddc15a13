#pragma once
// A small window of SDL's offscreen driver with a GL context, for render tests.
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/screen.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace test {

// The window, with the engine's UI screen and cameras at its size. Without a GL context the test fails:
// scripts/install-deps installs Mesa, whose offscreen context works without any display, so a missing
// context is a broken set-up, never a limit of the machine. Call it under ASSERT_TRUE.
inline std::unique_ptr<engine::render::Window> openOffscreenWindow(engine::Engine& engine, int width,
                                                                   int height) {
    std::string error;
    std::unique_ptr<engine::render::Window> window = engine::render::Window::open({.title = "render test",
                                                                                   .width = width,
                                                                                   .height = height,
                                                                                   .fullscreen = false,
                                                                                   .resizable = false,
                                                                                   .vsync = false},
                                                                                  error);
    if (!window) {
        ADD_FAILURE() << "no GL context with SDL_VIDEODRIVER=offscreen: " << error;
        return window;
    }
    engine.system<engine::Screen>().setSize(width, height);
    engine.system<engine::CameraViewSystem>().setScreenSize({width, height});
    return window;
}

} // namespace test
