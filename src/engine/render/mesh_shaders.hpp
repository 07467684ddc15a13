#pragma once
// The programs that draw mesh instances: lit (sun with its shadow map, sky-matched fog, facades,
// distance fade of small props), flat (one colour, for outlines, markers and the minimap's tiles) and
// depth only (the shadow passes), plus the sky gradient behind everything.
#include "engine/render/gl_resource.hpp"

#include <array>
#include <glm/glm.hpp>
#include <map>

namespace engine::render {

struct Lighting {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.45f, -0.8f, 0.4f)); // light travels along it
    glm::vec3 sunColour{1.0f, 0.95f, 0.86f};
    glm::vec3 skyZenith{0.36f, 0.56f, 0.84f};
    glm::vec3 skyHorizon{0.78f, 0.85f, 0.92f}; // also the fog's colour, so far buildings melt into it
    glm::vec3 groundBounce{0.55f, 0.52f, 0.46f};
    float ambient = 0.6f;    // share of light that is not the sun's
    float fogStart = 110.0f; // metres from the camera
    float fogEnd = 420.0f;
    float fadeStart = 110.0f; // small props begin to thin out, metres
    float fadeEnd = 150.0f;   // and are gone
};

// The light a surface gets before the sun's shadows: from the sky (bluish white from above, warmer where
// it bounced off the ground) and from the sun. A vertex's light is mix(ground, sky, 0.5 + 0.5 * normal.y)
// plus sun times its facing of the sun.
struct LightTerms {
    glm::vec3 ground; // on what faces down: the sky's light bounced off the ground
    glm::vec3 sky;    // on what faces up
    glm::vec3 sun;    // on what faces the sun
};
LightTerms lightTermsOf(const Lighting& lighting);

// Where the shadow pass left its depth for the lit pass to read.
struct ShadowView {
    glm::mat4 lightViewProjection{1.0f};
    GLuint depthTexture = 0;  // 0: nothing is shadowed, and the lit program skips the map's lookup
    float bias = 0.0f;        // of the map's depth, pulled toward the sun so lit faces see themselves
    float texelMetres = 0.0f; // a texel of the map across
    // Four lookups whose tent softens an edge over a texel and a half; false: one filtered lookup, whose
    // edge steps over one texel, for surfaces only the still city shadows (its map is sharp enough there).
    bool soft = true;
};

// The lit program comes in one variant per kind of surface, with and without the shadow map, so no pixel
// pays for work it does not need (the software rasteriser runs both sides of every branch).
enum class LitSurface {
    Plain,
    Facade,     // rows of windows and a darker base, on walls only
    FadingProp, // a batch of small props, which thin out between Lighting::fadeStart and fadeEnd
};

// A facade's roof and floor: its wall's colour times this, drawn as a plain surface.
constexpr float kFacadeCapShade = 0.8f;

// Where a draw's vertices come from: unit shapes placed by per-instance matrices, or a batch baked
// into the world (StaticBatch), with its light baked in unless the draw asks for it worked out anew.
enum class MeshSource { Instances, Baked, BakedUnlit };

class MeshShaders {
public:
    // Needs a current GL 3.3 core context.
    MeshShaders();

    // Each binds its program with the frame's uniforms; then draw batches. Only the fading prop's
    // variant discards, so the others let hidden pixels be rejected before they are shaded. A lit
    // program is compiled the first time its variant is asked for.
    // `fogged`: false for a batch wholly nearer than the fog's start, whose pixels then skip it.
    void useLit(const glm::mat4& viewProjection, glm::vec3 eye, const Lighting& lighting,
                const ShadowView& shadow, LitSurface surface, MeshSource source = MeshSource::Instances,
                bool fogged = true);
    void useFlat(const glm::mat4& viewProjection);
    void useDepth(const glm::mat4& lightViewProjection, MeshSource source = MeshSource::Instances);
    // Fills every pixel nothing was drawn on with the gradient seen through `viewProjection`.
    void drawSky(const glm::mat4& viewProjection, const Lighting& lighting);

private:
    GLuint litProgram(MeshSource source, LitSurface surface, const ShadowView& shadow, bool fogged);

    std::map<int, GlProgram> lit_; // by source, surface, the shadow lookups and the fog
    GlProgram flat_;
    std::array<GlProgram, 2> depth_; // for instances, for baked batches
    GlProgram sky_;
    GlVertexArray skyVertices_; // the sky grid's corners come from gl_VertexID alone
    GlBuffer skyIndices_;
};

} // namespace engine::render
