/*
 * Builds a GL program in two steps: each stage is compiled on its own, then the pair is linked. A
 * stage that fails comes back as 0 and a failed link as an empty program, so callers test the
 * result.
 */
#include "engine/render/shader.hpp"

#include "engine/log/log.hpp"

#include <string>

namespace engine::render {
namespace {

GLuint compile(std::string_view name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // GL joins the two strings in order; the null length array means each ends at its terminator.
    const char* const parts[] = {kShaderPrologue, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[2048] = {};
        glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
        log::error("Shader " + std::string(name) + " does not compile: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram buildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Tested only after both stages were compiled, so one run logs the errors of both.
    // glDeleteShader ignores 0.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return {};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vertex);
    glAttachShader(program.get(), fragment);
    glLinkProgram(program.get());
    // An attached shader is only marked here and goes once no program holds it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[2048] = {};
        glGetProgramInfoLog(program.get(), sizeof(message), nullptr, message);
        log::error("Shader " + std::string(name) + " does not link: " + message);
        return {};
    }
    return program;
}

} // namespace engine::render
