#pragma once
// The sun's one shadow map: a depth texture seen from the sun, fitted each frame around the part of the
// camera's view where shadows are worth their cost (the first `reach` metres).
#include "engine/render/gl_resource.hpp"

#include <glm/glm.hpp>

namespace engine::render {

// A square depth texture of `size` texels whose lookups compare against it (ref <= depth: lit), filtered
// linearly, and the frame buffer that draws into it alone. Needs a current GL 3.3 core context.
struct DepthTarget {
    GlTexture depth;
    GlFramebuffer frameBuffer;
};
DepthTarget makeDepthTarget(GLint format, GLenum type, int size);

class ShadowMap {
public:
    static constexpr int kSize = 768;         // texels a side
    static constexpr float kReach = 50.0f;    // metres of the view that get shadows
    static constexpr float kCasters = 150.0f; // metres toward the sun that still cast into them

    // Needs a current GL 3.3 core context.
    ShadowMap();

    // The sun's view and projection for a camera's `cameraViewProjection`, snapped to
    // whole texels so shadows stand still while the camera moves.
    static glm::mat4 fit(const glm::mat4& cameraViewProjection, glm::vec3 sunDirection);

    // Binds the map's frame buffer and clears it; the caller draws the casters, then restores its own.
    void begin();
    GLuint depthTexture() const { return depth_.get(); }

private:
    GlTexture depth_;
    GlFramebuffer frameBuffer_;
};

} // namespace engine::render
