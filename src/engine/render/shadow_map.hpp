#pragma once
// The view's shadow map: a window of the city's shadow map (city_shadow_map.hpp) around the part of the
// camera's view where shadows are worth their cost (the first `reach` metres), copied from it and with what
// moves drawn over the copy. The lit pass then finds the still city's shadows and the moving ones in one
// lookup.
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

class CityShadowMap;

class ShadowMap {
public:
    static constexpr int kSize = 768;      // texels a side, about 90 m of the shipped city
    static constexpr float kReach = 50.0f; // metres of the view that get shadows

    // Needs a current GL 3.3 core context.
    ShadowMap();

    // The texel window of `city` around the first kReach metres of `cameraViewProjection`, whole texels of
    // the city map so shadows stand still while the camera moves; its lower-left texel.
    static glm::ivec2 windowFor(const glm::mat4& cameraViewProjection, const CityShadowMap& city);
    // Copies `window` of `city` into the map and binds its frame buffer for drawing the moving casters
    // over it with viewProjection(); the caller restores its own frame buffer.
    void begin(const CityShadowMap& city, glm::ivec2 window);
    const glm::mat4& viewProjection() const { return viewProjection_; }
    GLuint depthTexture() const { return depth_.get(); }

private:
    GlTexture depth_;
    GlFramebuffer frameBuffer_;
    glm::mat4 viewProjection_{1.0f};
};

} // namespace engine::render
