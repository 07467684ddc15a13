/*
 * Fills a texture with noise once, in the constructor, and then draws it over the window's whole
 * frame buffer on each timedDraw call, returning the wall time until the GL has finished. The
 * program, the texture and the attribute-free vertex array are made up front, so their cost stays
 * out of the timing. A draw sets the state it relies on itself, because other rendering may come
 * between two calls.
 */
#include "textured_pass.hpp"

#include "engine/render/shader.hpp"

#include <chrono>
#include <cstdint>
#include <vector>

namespace render_bench {
namespace {

// The low bit of the index is x and the next bit y, so 0 to 3 give (0,0), (1,0), (0,1), (1,1), the
// order in which a strip of two triangles covers the square.
const char* kVertex = R"(
out vec2 uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 uv;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    fragment = texture(picture, uv);
}
)";

// Noise, so neither the sampler nor the frame buffer sees long runs of one colour.
std::vector<std::uint32_t> noise(int width, int height) {
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The seed must not be zero: shifts and xors would keep a zero state at zero for ever.
    std::uint32_t state = 0x9e3779b9u;
    for (std::uint32_t& texel : texels) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        texel = state | 0xff000000u;
    }
    return texels;
}

} // namespace

TexturedPass::TexturedPass(int width, int height)
    : program_(engine::render::buildProgram("textured pass", kVertex, kFragment)),
      texture_(engine::render::makeTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE)),
      vertices_(engine::render::makeVertexArray()), width_(width), height_(height) {
    const std::vector<std::uint32_t> texels = noise(width, height);
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

double TexturedPass::timedDraw() {
    const auto start = std::chrono::steady_clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_.get());
    glUniform1i(glGetUniformLocation(program_.get(), "picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glBindVertexArray(vertices_.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    // GL calls may return before the pixels are written, so without this wait the clock would stop
    // too early.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace render_bench
