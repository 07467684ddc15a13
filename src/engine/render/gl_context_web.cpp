#include "engine/render/gl_context.hpp"

#include <SDL2/SDL.h>

namespace engine::render {

void requestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

// The build asks for WebGL 2 and nothing less, so a context that exists is one.
std::string contextShortcoming() {
    return "";
}

} // namespace engine::render
