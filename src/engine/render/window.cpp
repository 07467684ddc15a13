/*
 * Opens an SDL window with a GL context and owns both until destruction. Opening goes in a fixed
 * order: video subsystem, size, context attributes, window, context, then a check of what the
 * context offers. A failure at any step undoes the earlier ones in reverse and returns null with
 * the reason, so a Window object always holds both handles.
 */
#include "engine/render/window.hpp"

#include "engine/render/gl_context.hpp"
#include "engine/render/gl_driver_pin.hpp"

#include <algorithm>
#include <string_view>

namespace engine::render {

namespace {

// Each side is limited by itself, so the proportions may change: 1920 by 1080 on a usable area of
// 1366 by 728 becomes 1366 by 728. Without a driver or usable bounds of display 0 the size stays
// as it was.
void fitToDisplay(WindowSettings& settings) {
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Rect usable{};
    if (driver == nullptr || std::string_view(driver) == "offscreen" ||
        SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    settings.width = std::min(settings.width, usable.w);
    settings.height = std::min(settings.height, usable.h);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& requested, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    WindowSettings settings = requested;
    if (settings.fitDisplay) {
        fitToDisplay(settings);
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    requestContextAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    const std::string shortcoming = context ? contextShortcoming() : std::string();
    if (!context || !shortcoming.empty()) {
        // The SDL error is copied before the clean-up calls below, which could replace it.
        error = context ? shortcoming : SDL_GetError();
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just made this one.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    keepGlDriverLoaded();
    return std::unique_ptr<Window>(new Window(window, context, settings.fullscreen));
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// On a high-density display this can exceed the width asked for, so GL viewports need this value.
int Window::width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::setFullscreen(bool fullscreen) {
    // The flag follows only a successful switch, so fullscreen() keeps telling the actual mode
    // after a failure.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    }
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

} // namespace engine::render
