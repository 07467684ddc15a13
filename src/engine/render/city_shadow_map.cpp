#include "engine/render/city_shadow_map.hpp"

#include "engine/render/drawing_time.hpp"
#include "engine/render/shadow_map.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace engine::render {
namespace {

constexpr float kBiasMetres = 0.04f;
constexpr float kMargin = 2.0f;                          // metres around the city
constexpr float kAbove = 150.0f;                         // metres toward the sun beyond the highest caster
constexpr float kSmallest = 0.1f * CityShadowMap::kSize; // metres across, at least
constexpr int kMarginTexels = 2;

void clearDepth() {
    const TimedDrawing timing;
    glClear(GL_DEPTH_BUFFER_BIT);
}

// The box that holds `bounds` carried by `transform`.
Bounds carried(const Bounds& bounds, const glm::mat4& transform) {
    Bounds result;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) ? bounds.high.x : bounds.low.x,
                              (corner & 2) ? bounds.high.y : bounds.low.y,
                              (corner & 4) ? bounds.high.z : bounds.low.z);
        const glm::vec3 moved(transform * glm::vec4(point, 1.0f));
        result.grow({moved, moved});
    }
    return result;
}

} // namespace

CityShadowMap::CityShadowMap() {
    // Sixteen bits keep depth steps of about a centimetre over the city at half the memory of 24.
    DepthTarget target = makeDepthTarget(GL_DEPTH_COMPONENT16, GL_UNSIGNED_SHORT, kSize);
    depth_ = std::move(target.depth);
    frameBuffer_ = std::move(target.frameBuffer);
}

void CityShadowMap::beginWhole(const Bounds& city, glm::vec3 sunDirection) {
    const glm::vec3 up = std::abs(sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), sunDirection, up);
    // The city's box in the sun's frame: its extent across the rays and along them.
    const Bounds local = carried(city, axes);
    // A small scene gets the texels a city would, so the view's window of the map still holds all of it.
    const glm::vec2 middle = glm::vec2(local.low + local.high) * 0.5f;
    const glm::vec2 half =
        glm::max(glm::vec2(local.high - local.low) * 0.5f + kMargin, glm::vec2(kSmallest * 0.5f));
    const glm::vec3 low(middle - half, local.low.z - kMargin);
    // Toward the sun the depth reaches on, for what moves above the still casters (a drone).
    const glm::vec3 high(middle + half, local.high.z + kAbove);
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
    const Bounds onMap = carried(changed, viewProjection_);
    const glm::vec2 low(onMap.low);
    const glm::vec2 high(onMap.high);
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
