#pragma once
// The OpenGL the renderer speaks, chosen here for the platform: OpenGL 3.3 core through libepoxy on
// the desktop, OpenGL ES 3.0 (WebGL 2) in the browser. Shaders are written in the common subset of
// GLSL 330 core and GLSL ES 3.00 and start with kShaderPrologue.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render {

#ifdef __EMSCRIPTEN__
// GLSL ES has no default precision for floats in fragment shaders, nor for shadow samplers.
inline constexpr const char* kShaderPrologue = "#version 300 es\n"
                                               "precision highp float;\n"
                                               "precision highp int;\n"
                                               "precision highp sampler2DShadow;\n";
#else
inline constexpr const char* kShaderPrologue = "#version 330 core\n";
#endif

} // namespace engine::render
