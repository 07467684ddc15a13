/*
 * Makes depth textures for shadow lookups and fills the view's map from a window of the city's.
 * windowFor() picks the window around what the camera sees nearby; begin() copies it and sets
 * viewProjection_ to match, so casters drawn next line up with the copied depths. begin() leaves
 * this map's frame buffer and viewport set for that drawing.
 */
#include "engine/render/shadow_map.hpp"

#include "engine/render/city_shadow_map.hpp"
#include "engine/render/drawing_time.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace engine::render {

DepthTarget makeDepthTarget(GLint format, GLenum type, int size) {
    // Linear filtering of a compared depth gives a 2 x 2 soft edge for free.
    DepthTarget target{makeTexture(format, size, size, GL_DEPTH_COMPONENT, type), makeFramebuffer()};
    const GLuint texture = target.depth.get();
    glBindTexture(GL_TEXTURE_2D, texture);
    // A shadow sampler then returns the outcome of reference <= stored depth instead of the depth
    // itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target.frameBuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

ShadowMap::ShadowMap() {
    // The same format as the city's map: a depth copy needs it.
    DepthTarget target = makeDepthTarget(GL_DEPTH_COMPONENT16, GL_UNSIGNED_SHORT, kSize);
    depth_ = std::move(target.depth);
    frameBuffer_ = std::move(target.frameBuffer);
}

glm::ivec2 ShadowMap::windowFor(const glm::mat4& cameraViewProjection, const CityShadowMap& city) {
    const glm::mat4 inverse = glm::inverse(cameraViewProjection);
    auto corner = [&inverse](float x, float y, float z) {
        // Takes a clip-space corner back to the world; the division by w undoes the perspective.
        const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    // The middle of the view's corner rays cut at kReach metres from the eye.
    glm::vec3 centre(0.0f);
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec3 near = corner(x, y, -1.0f);
            const glm::vec3 far = corner(x, y, 1.0f);
            const float length = glm::length(far - near);
            const float reach = std::min(kReach, length);
            // Each of the four rays adds its near point and its cut end, eight points in all,
            // hence the division by 8. The max() guards against a ray of no length.
            centre += (near + near + (far - near) * (reach / std::max(length, 1e-3f))) / 8.0f;
        }
    }
    // w is not divided out, so this relies on a city projection that leaves w at 1.
    const glm::vec4 onMap = city.viewProjection() * glm::vec4(centre, 1.0f);
    const glm::vec2 texel = (glm::vec2(onMap) * 0.5f + 0.5f) * static_cast<float>(CityShadowMap::kSize);
    // The highest origin at which the window still fits: for sizes 4096 and 1024 it would be 3072.
    const int last = CityShadowMap::kSize - kSize;
    return glm::clamp(glm::ivec2(glm::floor(texel)) - kSize / 2, glm::ivec2(0), glm::ivec2(last));
}

void ShadowMap::begin(const CityShadowMap& city, glm::ivec2 window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, city.frameBuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameBuffer_.get());
    {
        const TimedDrawing timing;
        // Both rectangles are kSize square, so texels copy one to one; GL accepts only GL_NEAREST
        // for depth.
        glBlitFramebuffer(window.x, window.y, window.x + kSize, window.y + kSize, 0, 0, kSize, kSize,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_.get());
    glViewport(0, 0, kSize, kSize);
    // The city's projection narrowed to the window.
    const float scale = static_cast<float>(CityShadowMap::kSize) / static_cast<float>(kSize);
    // The window's lower corner in the city's clip space, which `narrow` moves to -1. For a window
    // a quarter as wide as the city's map and starting a quarter in, low is -0.5, scale 4 and the
    // offset 1: -0.5 lands on -1 and 0 on 1. Depth is left unscaled, so new casters compare with
    // the copied ones.
    const glm::vec2 low = glm::vec2(window) / static_cast<float>(CityShadowMap::kSize) * 2.0f - 1.0f;
    glm::mat4 narrow(1.0f);
    narrow[0][0] = scale;
    narrow[1][1] = scale;
    narrow[3][0] = -1.0f - low.x * scale;
    narrow[3][1] = -1.0f - low.y * scale;
    viewProjection_ = narrow * city.viewProjection();
}

} // namespace engine::render
