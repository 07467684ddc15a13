#pragma once
// The sun's shadow map of the still city, all of it: drawn once when the city is built and again only
// where a chunk of it changed. A frame copies the window it needs into the view's map (shadow_map.hpp) and
// draws only what moves over the copy.
#include "engine/render/frustum.hpp"
#include "engine/render/gl_resource.hpp"

#include <glm/glm.hpp>

namespace engine::render {

class CityShadowMap {
public:
    // About 0.1 m a texel over the shipped city's casters, as sharp as the view's map used to be.
    static constexpr int kSize = 2048;

    // Needs a current GL 3.3 core context.
    CityShadowMap();

    // Fits the map around the city's casters `city` as seen from the sun (a receiver off the map is in the
    // sun, one beyond its far end is shadowed where a caster covers it), and binds its frame buffer cleared
    // for drawing all of it; the caller draws the casters, then restores its own frame buffer and viewport.
    void beginWhole(const Bounds& city, glm::vec3 sunDirection);
    // Binds the frame buffer cleared only where rays of sunlight cross `changed`, keeping the fit; the
    // caller redraws the casters within casterFrustum(). False when nothing of `changed` is on the map (the
    // frame buffer is then left alone).
    bool beginPart(const Bounds& changed);
    // Ends a begin: the scissor off again.
    void end();

    bool drawn() const { return drawn_; }
    // The sun's view and projection of the map, and the part a partial redraw covers.
    const glm::mat4& viewProjection() const { return viewProjection_; }
    const glm::mat4& casterViewProjection() const { return casterViewProjection_; }
    // A depth offset of a few centimetres, in the map's depth units.
    float bias() const { return bias_; }
    // Only ever read by copying from it (ShadowMap::begin), never sampled.
    GLuint frameBuffer() const { return frameBuffer_.get(); }

private:
    GlTexture depth_;
    GlFramebuffer frameBuffer_;
    glm::mat4 viewProjection_{1.0f};
    glm::mat4 casterViewProjection_{1.0f};
    float bias_ = 0.0f;
    bool drawn_ = false;
};

} // namespace engine::render
