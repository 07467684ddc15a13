/*
 * Reports an error through SDL's modal message box with no parent window, unless SDL_VIDEODRIVER
 * is exactly "offscreen", when it returns at once.
 */
#include "engine/render/message_box.hpp"

#include <SDL2/SDL.h>
#include <cstring>

namespace engine::render {

void showErrorBox(const std::string& title, const std::string& message) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::strcmp(driver, "offscreen") == 0) {
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

} // namespace engine::render
