#include "engine/render/city_shadow_map.hpp"

#include "engine/render/drawing_time.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr float kBiasMetres = 0.04f;
constexpr float kMargin = 2.0f; // metres around the city
constexpr int kMarginTexels = 2;

void clearDepth() {
    const TimedDrawing timing;
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace

CityShadowMap::CityShadowMap() {
    // Sixteen bits keep depth steps of about a centimetre over the city at half the memory of 24.
    depth_ = makeTexture(GL_DEPTH_COMPONENT16, kSize, kSize, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT);
    const GLuint texture = depth_.get();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // The map holds every caster, so what lies beyond its sides is in the sun.
    const GLfloat farthest[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    nearest_ = GlSampler(sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, farthest);
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    frameBuffer_ = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CityShadowMap::beginWhole(const Bounds& city, glm::vec3 sunDirection) {
    const glm::vec3 up = std::abs(sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), sunDirection, up);
    // The city's box in the sun's frame: its extent across the rays and along them.
    glm::vec3 low(1e30f);
    glm::vec3 high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) ? city.high.x : city.low.x,
                              (corner & 2) ? city.high.y : city.low.y,
                              (corner & 4) ? city.high.z : city.low.z);
        const glm::vec3 local(axes * glm::vec4(point, 1.0f));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    low -= kMargin;
    high += kMargin;
    // The view looks down -z: the nearest point toward the sun has the largest z.
    const glm::mat4 projection = glm::ortho(low.x, high.x, low.y, high.y, -high.z, -low.z);
    viewProjection_ = projection * axes;
    casterViewProjection_ = viewProjection_;
    bias_ = kBiasMetres / (high.z - low.z);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_.get());
    glViewport(0, 0, kSize, kSize);
    clearDepth();
    drawn_ = true;
}

bool CityShadowMap::beginPart(const Bounds& changed) {
    glm::vec2 low(1e30f);
    glm::vec2 high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) ? changed.high.x : changed.low.x,
                              (corner & 2) ? changed.high.y : changed.low.y,
                              (corner & 4) ? changed.high.z : changed.low.z);
        const glm::vec2 onMap(viewProjection_ * glm::vec4(point, 1.0f));
        low = glm::min(low, onMap);
        high = glm::max(high, onMap);
    }
    const auto texel = [](float ndc) { return (ndc * 0.5f + 0.5f) * static_cast<float>(kSize); };
    const auto clamped = [](float texels) {
        return static_cast<int>(std::clamp(texels, 0.0f, static_cast<float>(kSize)));
    };
    const int left = clamped(std::floor(texel(low.x)) - kMarginTexels);
    const int bottom = clamped(std::floor(texel(low.y)) - kMarginTexels);
    const int right = clamped(std::ceil(texel(high.x)) + kMarginTexels);
    const int top = clamped(std::ceil(texel(high.y)) + kMarginTexels);
    if (left >= right || bottom >= top) {
        return false;
    }
    // The same projection narrowed to the cleared texels, to find the casters that reach into them.
    const auto ndc = [](int texel) {
        return static_cast<float>(texel) / static_cast<float>(kSize) * 2.0f - 1.0f;
    };
    const float x0 = ndc(left);
    const float x1 = ndc(right);
    const float y0 = ndc(bottom);
    const float y1 = ndc(top);
    glm::mat4 narrow(1.0f);
    narrow[0][0] = 2.0f / (x1 - x0);
    narrow[1][1] = 2.0f / (y1 - y0);
    narrow[3][0] = -(x1 + x0) / (x1 - x0);
    narrow[3][1] = -(y1 + y0) / (y1 - y0);
    casterViewProjection_ = narrow * viewProjection_;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_.get());
    glViewport(0, 0, kSize, kSize);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
    clearDepth();
    return true;
}

void CityShadowMap::end() {
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine::render
