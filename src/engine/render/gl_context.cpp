/*
 * Asks SDL for a core-profile context and checks the version it got.
 */
#include "engine/render/gl_context.hpp"

#include "engine/render/gl_api.hpp"

#include <SDL2/SDL.h>

namespace engine::render {

void requestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

std::string contextShortcoming() {
    // epoxy reports ten times the major version plus the minor, so 33 is 3.3.
    return epoxy_gl_version() < 33 ? "OpenGL 3.3 is not available" : "";
}

} // namespace engine::render
