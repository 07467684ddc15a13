#pragma once
// Compiles and links a program from sources without a #version line (the platform's kShaderPrologue
// comes first); on failure the compiler's message is logged and the
// program is empty (nothing draws with it).
#include "engine/render/gl_resource.hpp"

#include <string_view>

namespace engine::render {

GlProgram buildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

} // namespace engine::render
