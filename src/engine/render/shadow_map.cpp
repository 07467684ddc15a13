#include "engine/render/shadow_map.hpp"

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target.frameBuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

ShadowMap::ShadowMap() {
    DepthTarget target = makeDepthTarget(GL_DEPTH_COMPONENT24, GL_UNSIGNED_INT, kSize);
    depth_ = std::move(target.depth);
    frameBuffer_ = std::move(target.frameBuffer);
}

glm::mat4 ShadowMap::fit(const glm::mat4& cameraViewProjection, glm::vec3 sunDirection) {
    const glm::mat4 inverse = glm::inverse(cameraViewProjection);
    auto corner = [&inverse](float x, float y, float z) {
        const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    // The view's corner rays cut at kReach metres from the eye.
    std::array<glm::vec3, 8> points;
    std::size_t n = 0;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec3 near = corner(x, y, -1.0f);
            const glm::vec3 far = corner(x, y, 1.0f);
            const float length = glm::length(far - near);
            const float reach = std::min(kReach, length);
            points[n++] = near;
            points[n++] = near + (far - near) * (reach / std::max(length, 1e-3f));
        }
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points) {
        centre += p / 8.0f;
    }
    float radius = 0.0f;
    for (const glm::vec3& p : points) {
        radius = std::max(radius, glm::length(p - centre));
    }
    // A sphere's extent does not change as the camera turns; rounded up so it also stays between frames.
    radius = std::ceil(radius / 4.0f) * 4.0f;
    const glm::vec3 up = std::abs(sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), sunDirection, up);
    // Snap the centre to whole texels in the sun's frame.
    const float texel = 2.0f * radius / static_cast<float>(kSize);
    glm::vec3 local = glm::vec3(axes * glm::vec4(centre, 1.0f));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const glm::vec3 snapped = glm::vec3(glm::inverse(axes) * glm::vec4(local, 1.0f));
    const glm::vec3 lightEye = snapped - sunDirection * (radius + kCasters);
    const glm::mat4 view = glm::lookAt(lightEye, snapped, up);
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasters);
    return projection * view;
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_.get());
    glViewport(0, 0, kSize, kSize);
    const TimedDrawing timing;
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace engine::render
