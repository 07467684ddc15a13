#pragma once
// The game's window with its OpenGL 3.3 core context (SDL2), or in the browser the page's canvas with
// WebGL 2. With SDL_VIDEODRIVER=offscreen it opens
// without any display on Mesa's software renderer, which is how render tests and screenshots run.
#include <SDL2/SDL.h>
#include <memory>
#include <string>

namespace engine::render {

struct WindowSettings {
    std::string title = "Drone Patrol";
    int width = 1280; // pixels
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Shrinks a size larger than the display's usable area to fit it (a stored size from another
    // screen, or a tampered one). The offscreen driver has no display and keeps the size.
    bool fitDisplay = false;
};

class Window {
public:
    // nullptr, with the reason in `error`, when no window or no GL context (gl_context.hpp) can be had.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Drawable size in pixels.
    int width() const;
    int height() const;
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);
    void swapBuffers();
    SDL_Window* native() const { return window_; }
    SDL_GLContext context() const { return context_; }

private:
    Window(SDL_Window* window, SDL_GLContext context, bool fullscreen)
        : window_(window), context_(context), fullscreen_(fullscreen) {}
    SDL_Window* window_;
    SDL_GLContext context_;
    bool fullscreen_;
};

} // namespace engine::render
