/*
 * Holds the GLSL for the lit, flat, depth and sky programs and sets them up for drawing. Mesh
 * vertex shaders are joined from an input block, which hides whether the vertices are instanced or
 * baked, and a main that calls its functions. Lit programs come in variants chosen by #define
 * lines; useLit gets one from litProgram, which builds it on first use, while the constructor
 * builds the other programs. useLit, useFlat and useDepth leave their program bound for the
 * caller's draws; drawSky draws by itself.
 */
#include "engine/render/mesh_shaders.hpp"

#include "engine/render/drawing_time.hpp"
#include "engine/render/shader.hpp"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

namespace engine::render {
namespace {

// Each mesh source gives the vertex programs the same four functions: the vertex in the world, its
// normal there, on a facade's wall its coordinates (metres along the wall and up it from the box's corner),
// and the share of the sky's light its surroundings let reach it.
const char* kInstanceInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
vec3 worldOf() {
    return (model * vec4(position, 1.0)).xyz;
}
vec3 normalOf() {
    return normalize(mat3(model) * normal);
}
vec2 facadeOf() {
    vec3 scale = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    vec3 metres = (position + 0.5) * scale;
    return vec2(abs(normal.x) > 0.5 ? metres.z : metres.x, metres.y);
}
float occlusionOf() {
    return 1.0;
}
)";

// Baked vertices are already in world space, so these functions only return attributes.
// bakedLightOf exists in this block alone, which is why buildLit defines BAKED_LIGHT for this
// source only. The locations have to match the vertex array that feeds them.
const char* kBakedInputs = R"(
layout(location = 0) in vec3 position; // in the world
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec2 facade;
layout(location = 4) in vec4 bakedLight;
layout(location = 5) in float occlusion;
vec3 worldOf() {
    return position;
}
vec3 normalOf() {
    return normal;
}
vec2 facadeOf() {
    return facade;
}
vec4 bakedLightOf() {
    return bakedLight;
}
float occlusionOf() {
    return occlusion;
}
)";

// direction must have unit length. The square root makes the gradient rise fast near the horizon:
// up = 0.25 is already halfway to the zenith colour. sunDirection points away from the sun, hence
// the minus; looking straight at the sun adds 0.45 + 0.07 = 0.52 of sunColour.
const char* kSkyFunction = R"(
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 skyZenith;
uniform vec3 skyHorizon;
vec3 skyColour(vec3 direction) {
    float up = direction.y;
    vec3 colour = mix(skyHorizon, skyZenith, sqrt(clamp(up, 0.0, 1.0)));
    colour = mix(colour, skyHorizon * 0.94, clamp(-up * 4.0, 0.0, 1.0));
    float sun = max(dot(direction, -sunDirection), 0.0);
    // Powers by squaring: the software rasteriser pays dearly for pow().
    float sun2 = sun * sun;
    float sun8 = sun2 * sun2 * sun2 * sun2;
    float sun64 = sun8 * sun8 * sun8 * sun8 * sun8 * sun8 * sun8 * sun8;
    return colour + sunColour * (sun64 * 0.45 + sun8 * 0.07);
}
)";

// A frame has far fewer vertices than pixels, so whatever is (nearly) linear across a face is worked out
// at its vertices and only blended across it: the sky's light and the sun's angle depend on the normal
// alone (the same all over a box's flat face, smooth over a round shape's), and the sky behind a fogged
// face changes little across it. The still city has them baked into its vertices. A pixel pays only for
// the rest: the fog's distance, the shadow lookups, the windows.
const char* kLitVertex = R"(
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform float shadowBias;
uniform vec3 cameraPosition;
uniform vec3 groundLight;
uniform vec3 skyLight;
out vec3 fromEye;
#ifdef FOGGED
out vec3 fogColour;
#endif
out vec4 light; // rgb: the sky's, a: the share of the sun's
out vec4 baseColour;
#ifdef SHADOWED
out vec3 shadowCoordinates;
#endif
#ifdef FACADE
out vec2 facadeCoordinates;
#endif
void main() {
    vec3 world = worldOf();
    vec3 n = normalOf();
    fromEye = world - cameraPosition;
#ifdef FOGGED
    fogColour = skyColour(fromEye / max(length(fromEye), 0.001));
#endif
#ifdef BAKED_LIGHT
    light = bakedLightOf();
#else
    light = vec4(mix(groundLight, skyLight, 0.5 + 0.5 * n.y) * occlusionOf(), max(dot(n, -sunDirection), 0.0));
#endif
    baseColour = colour;
#ifdef SHADOWED
    // The sun's projection is orthographic, so its coordinates need no divide and blend exactly. Pushed
    // off the surface along its normal so lit faces do not shadow themselves.
    shadowCoordinates = (lightViewProjection * vec4(world + n * 0.12, 1.0)).xyz * 0.5 + 0.5;
    shadowCoordinates.z -= shadowBias;
#endif
#ifdef FACADE
    facadeCoordinates = facadeOf();
#endif
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

const char* kLitFragment = R"(
in vec3 fromEye;
#ifdef FOGGED
in vec3 fogColour;
#endif
in vec4 light;
in vec4 baseColour;
#ifdef SHADOWED
in vec3 shadowCoordinates;
#endif
#ifdef FACADE
in vec2 facadeCoordinates;
uniform vec3 skyHorizon;
#endif
uniform vec3 sunLight; // on what faces the sun
// The spans' reciprocals come with the draw: a pixel multiplies instead of dividing.
uniform float fogStart;
uniform float fogScale; // 1 / (end - start)
uniform float fadeStart;
uniform float fadeScale;
out vec4 fragment;

const float kStorey = 3.2;   // metres
const float kBay = 2.6;      // metres between window centres
const float kBase = 3.0;     // height of the darker ground floor

#ifdef FACADE
// 1 within `halfWidth` of `centre`, 0 beyond, with a ramp 1 / `sharpness` wide across each edge: straight
// ramps about a pixel wide look like smoothstep's, for fewer operations.
float band(float x, float centre, float halfWidth, float sharpness) {
    return clamp((halfWidth - abs(x - centre)) * sharpness + 0.5, 0.0, 1.0);
}

// Which windows are lit: integer arithmetic costs the rasteriser far less than sin().
float litWindow(vec2 cell) {
    uvec2 c = uvec2(ivec2(cell));
    uint h = (c.x * 0x8da6b343u) ^ (c.y * 0xd8163841u);
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    return float(int(h >> 8)) * (1.0 / 16777216.0);
}

// A darker base with shop windows, rows of windows above it and a thin cornice between, as the shares of
// the wall's colour and the glass's: single numbers until the last line.
vec3 facade(vec3 wall) {
    float height = facadeCoordinates.y;
    vec2 cell = vec2(facadeCoordinates.x / kBay, height / kStorey);
    vec2 blur = fwidth(cell) * 0.75;
    vec2 sharpness = 0.5 / max(blur, 1e-4);
    float heightSharpness = sharpness.y / kStorey;
    vec2 inCell = fract(cell);
    // Beyond a window a pixel, the panes give way to their average so they never shimmer.
    float far = clamp(max(blur.x, blur.y) * 3.0 - 0.6, 0.0, 1.0);
    float pane = band(inCell.x, 0.5, 0.26, sharpness.x) * band(inCell.y, 0.55, 0.25, sharpness.y);
    pane = mix(pane, 0.26, far);
    float shop = band(inCell.x, 0.5, 0.38, sharpness.x) * band(height, 1.5, 1.0, heightSharpness);
    float upper = clamp((height - kBase) * 10.0 + 0.5, 0.0, 1.0);
    float cornice = 1.0 - 0.25 * band(height, kBase - 0.025, 0.125, heightSharpness);
    float wallShare = mix(0.55 * (1.0 - shop), 1.0 - pane, upper) * cornice;
    float glassShare = mix(0.8 * shop, pane, upper) * cornice;
    vec3 glass = mix(vec3(0.17, 0.22, 0.30), skyHorizon * 0.8, 0.2 + 0.3 * litWindow(floor(cell)));
    return wall * wallShare + glass * glassShare;
}
#endif

#ifdef FADES
// The 4 x 4 Bayer matrix from the pixel's bits: arithmetic is cheaper than indexing a table per pixel.
float dither() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int crossed = p.x ^ p.y;
    int rank = ((crossed & 1) << 3) | ((p.y & 1) << 2) | (crossed & 2) | ((p.y >> 1) & 1);
    return (float(rank) + 0.5) / 16.0;
}
#endif

#ifdef SHADOWED
uniform sampler2DShadow shadowMap;

// How much of the sun reaches the point at `c` in the map's coordinates (its depth already biased).
#ifdef SOFT_SHADOW
// Four filtered lookups half a texel off the centre weigh 3 x 3 texels like a tent, so an edge fades
// over a texel and a half instead of stepping from texel to texel.
float shadowLookup(vec3 c) {
    vec2 texelHalf = 0.5 / vec2(textureSize(shadowMap, 0));
    return 0.25 * (texture(shadowMap, vec3(c.xy + vec2(-texelHalf.x, -texelHalf.y), c.z)) +
                   texture(shadowMap, vec3(c.xy + vec2(texelHalf.x, -texelHalf.y), c.z)) +
                   texture(shadowMap, vec3(c.xy + vec2(-texelHalf.x, texelHalf.y), c.z)) +
                   texture(shadowMap, vec3(c.xy + vec2(texelHalf.x, texelHalf.y), c.z)));
}
#else
float shadowLookup(vec3 c) {
    return texture(shadowMap, c);
}
#endif

float sunVisibility() {
    vec3 c = shadowCoordinates;
    vec2 edge = min(c.xy, 1.0 - c.xy);
    // Shadows thin out toward the map's border instead of ending in a line; nothing outside the map or
    // beyond its far end is shadowed.
    return mix(1.0, shadowLookup(c), clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * float(c.z < 1.0));
}
#else
float sunVisibility() {
    return 1.0;
}
#endif

void main() {
#if defined(FADES) || defined(FOGGED)
    float distance = length(fromEye);
#endif
#ifdef FADES
    if (clamp((distance - fadeStart) * fadeScale, 0.0, 1.0) > dither()) {
        discard;
    }
#endif
    vec3 colour = baseColour.rgb;
#ifdef FACADE
    colour = facade(colour);
#endif
    colour *= light.rgb + sunLight * (light.a * sunVisibility());
#ifdef FOGGED
    float fog = clamp((distance - fogStart) * fogScale, 0.0, 1.0);
    fog = fog * fog * (3.0 - 2.0 * fog);
    colour = mix(colour, fogColour, fog);
#endif
    fragment = vec4(colour, baseColour.a);
}
)";

// Needs only worldOf and colour from the input block, so neither light nor fog touches the colour.
const char* kFlatVertex = R"(
uniform mat4 viewProjection;
out vec4 baseColour;
void main() {
    baseColour = colour;
    gl_Position = viewProjection * vec4(worldOf(), 1.0);
}
)";

const char* kFlatFragment = R"(
in vec4 baseColour;
out vec4 fragment;
void main() {
    fragment = baseColour;
}
)";

// viewProjection holds the light's matrix here, set by useDepth. worldOf places the casters just
// as in the lit programs, so map and scene agree.
const char* kDepthVertex = R"(
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * vec4(worldOf(), 1.0);
}
)";

// Without a discard, the rasteriser settles every caster's depth without shading it.
const char* kDepthFragment = R"(
void main() {
}
)";

// The sky is shaded at the corners of a fine screen grid and only blended across each cell: the
// gradient and the sun's glow change little over a cell, and a pixel then costs the rasteriser next to
// nothing.
const char* kSkyVertex = R"(
uniform mat4 inverseViewProjection;
uniform ivec2 cells;
out vec3 colour;
void main() {
    ivec2 at = ivec2(gl_VertexID % (cells.x + 1), gl_VertexID / (cells.x + 1));
    vec2 screen = vec2(at) / vec2(cells) * 2.0 - 1.0;
    vec4 nearPoint = inverseViewProjection * vec4(screen, -1.0, 1.0);
    vec4 farPoint = inverseViewProjection * vec4(screen, 1.0, 1.0);
    colour = skyColour(normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w));
    gl_Position = vec4(screen, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 colour;
out vec4 fragment;
void main() {
    fragment = vec4(colour, 1.0);
}
)";

// The grid has 32 x 18 = 576 cells, so 3456 indices over 33 x 19 = 627 corners.
constexpr int kSkyColumns = 32;
constexpr int kSkyRows = 18;
constexpr GLsizei kSkyIndices = kSkyColumns * kSkyRows * 6;

// Two triangles a cell over the grid's (columns + 1) x (rows + 1) corners, bound to `vertices`.
GlBuffer makeSkyIndices(GLuint vertices) {
    std::vector<GLuint> indices;
    indices.reserve(kSkyIndices);
    // kSkyVertex splits gl_VertexID by cells.x + 1, so this stride has to stay the columns plus
    // one.
    const GLuint stride = kSkyColumns + 1;
    for (GLuint row = 0; row < kSkyRows; ++row) {
        for (GLuint column = 0; column < kSkyColumns; ++column) {
            // Row 1, column 0 starts at corner 33 and gives the triangles 33, 34, 67 and 33, 67,
            // 66, both counter-clockwise on screen.
            const GLuint corner = row * stride + column;
            for (GLuint index :
                 {corner, corner + 1, corner + stride + 1, corner, corner + stride + 1, corner + stride}) {
                indices.push_back(index);
            }
        }
    }
    GlBuffer buffer = makeBuffer();
    // The element buffer binding belongs to the vertex array, so that has to be bound first;
    // drawSky then needs to bind only the array.
    glBindVertexArray(vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return buffer;
}

// A name the linked program does not use gives -1, and glUniform calls on -1 are ignored. useLit
// relies on this to set the same uniforms whatever the variant.
GLint at(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// The program has to be in use already, as glUniform writes to the current one. skyHorizon also
// tints the glass in the facade variant.
void setSky(GLuint program, const Lighting& lighting) {
    glUniform3fv(at(program, "sunDirection"), 1, glm::value_ptr(lighting.sunDirection));
    glUniform3fv(at(program, "sunColour"), 1, glm::value_ptr(lighting.sunColour));
    glUniform3fv(at(program, "skyZenith"), 1, glm::value_ptr(lighting.skyZenith));
    glUniform3fv(at(program, "skyHorizon"), 1, glm::value_ptr(lighting.skyHorizon));
}

const char* inputsOf(MeshSource source) {
    return source == MeshSource::Instances ? kInstanceInputs : kBakedInputs;
}

// Both stages get the same defines, because the fragment shader's optional inputs must match the
// vertex shader's outputs. kSkyFunction goes ahead of kLitVertex, which uses its sunDirection and
// skyColour.
GlProgram buildLit(MeshSource source, LitSurface surface, const ShadowView& shadow, bool fogged) {
    const bool shadowed = shadow.depthTexture != 0;
    const std::string defines = std::string(shadowed ? "#define SHADOWED\n" : "") +
                                (shadowed && shadow.soft ? "#define SOFT_SHADOW\n" : "") +
                                (fogged ? "#define FOGGED\n" : "") +
                                (source == MeshSource::Baked ? "#define BAKED_LIGHT\n" : "") +
                                (surface == LitSurface::Facade       ? "#define FACADE\n"
                                 : surface == LitSurface::FadingProp ? "#define FADES\n"
                                                                     : "");
    return buildProgram("lit mesh", (defines + inputsOf(source) + kSkyFunction + kLitVertex).c_str(),
                        (defines + kLitFragment).c_str());
}

// Only positions matter here, so there are no variants beyond the source.
GlProgram buildDepth(MeshSource source) {
    return buildProgram("shadow depth", (std::string(inputsOf(source)) + kDepthVertex).c_str(),
                        kDepthFragment);
}

} // namespace

// Splits the light between sky and sun by ambient. At 0.4 the sky factor is 1.15 * 0.4 = 0.46, so
// sky is about (0.437, 0.446, 0.46), and the sun keeps 0.6 of its colour.
LightTerms lightTermsOf(const Lighting& lighting) {
    const float sky = 1.15f * lighting.ambient;
    return {.ground = lighting.groundBounce * sky,
            .sky = glm::vec3(0.95f, 0.97f, 1.0f) * sky,
            .sun = lighting.sunColour * (1.0f - lighting.ambient)};
}

// Compiles programs, so a GL context has to be current. skyIndices_ is made from skyVertices_ and
// must be declared after it, as members are initialised in declaration order.
MeshShaders::MeshShaders()
    : flat_(buildProgram("flat mesh", (std::string(kInstanceInputs) + kFlatVertex).c_str(), kFlatFragment)),
      depth_{buildDepth(MeshSource::Instances), buildDepth(MeshSource::Baked)},
      sky_(buildProgram("sky", (std::string(kSkyFunction) + kSkyVertex).c_str(), kSkyFragment)),
      skyVertices_(makeVertexArray()), skyIndices_(makeSkyIndices(skyVertices_.get())) {}

GLuint MeshShaders::litProgram(MeshSource source, LitSurface surface, const ShadowView& shadow, bool fogged) {
    const bool shadowed = shadow.depthTexture != 0;
    // Packs the choice into one number: source 1 and surface 2 give 5, then shadowed, not soft and
    // fogged give 11, 22 and 45. The factor 3 leaves room for surfaces 0 to 2; a fourth would
    // collide with the next source.
    int key = static_cast<int>(source) * 3 + static_cast<int>(surface);
    // Soft counts only with a shadow map, as in buildLit; otherwise the same program would be
    // built under two keys.
    for (const bool flag : {shadowed, shadowed && shadow.soft, fogged}) {
        key = key * 2 + (flag ? 1 : 0);
    }
    GlProgram& program = lit_[key];
    // Name 0 means this variant has not been built yet.
    if (program.get() == 0) {
        program = buildLit(source, surface, shadow, fogged);
    }
    return program.get();
}

// Uniforms belong to a program, so each call sets them again for the variant it picks. Call it
// before the draws and after a change of camera, light or shadow map; texture unit 0 is left
// active.
void MeshShaders::useLit(const glm::mat4& viewProjection, glm::vec3 eye, const Lighting& lighting,
                         const ShadowView& shadow, LitSurface surface, MeshSource source, bool fogged) {
    const GLuint program = litProgram(source, surface, shadow, fogged);
    glUseProgram(program);
    glUniformMatrix4fv(at(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(at(program, "lightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(shadow.lightViewProjection));
    glUniform1f(at(program, "shadowBias"), shadow.bias);
    setSky(program, lighting);
    glUniform3fv(at(program, "cameraPosition"), 1, glm::value_ptr(eye));
    // Baked vertices carry their ground and sky light themselves, so those two terms go unused
    // there, but the sun's colour still comes from here.
    const LightTerms terms = lightTermsOf(lighting);
    glUniform3fv(at(program, "groundLight"), 1, glm::value_ptr(terms.ground));
    glUniform3fv(at(program, "skyLight"), 1, glm::value_ptr(terms.sky));
    glUniform3fv(at(program, "sunLight"), 1, glm::value_ptr(terms.sun));
    glUniform1f(at(program, "fogStart"), lighting.fogStart);
    // The floor keeps equal ends from dividing by zero and reversed ones from turning the ramp
    // round. From 100 to 300 the scale is 0.005, so distance 150 gives 0.25, which the shader's
    // curve turns into about 0.16.
    glUniform1f(at(program, "fogScale"), 1.0f / std::max(lighting.fogEnd - lighting.fogStart, 1e-3f));
    glUniform1f(at(program, "fadeStart"), lighting.fadeStart);
    glUniform1f(at(program, "fadeScale"), 1.0f / std::max(lighting.fadeEnd - lighting.fadeStart, 1e-3f));
    glUniform1i(at(program, "shadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Without a shadow map this unbinds the unit, and the chosen variant has no sampler that would
    // read it.
    glBindTexture(GL_TEXTURE_2D, shadow.depthTexture);
}

void MeshShaders::useFlat(const glm::mat4& viewProjection) {
    const GLuint program = flat_.get();
    glUseProgram(program);
    glUniformMatrix4fv(at(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void MeshShaders::useDepth(const glm::mat4& lightViewProjection, MeshSource source) {
    // The order is the constructor's: Instances first, then Baked.
    const GLuint program = depth_[source == MeshSource::Instances ? 0 : 1].get();
    glUseProgram(program);
    glUniformMatrix4fv(at(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
}

// The vertex shader sets z equal to w, so the sky's depth is 1.0 and the depth test has to let
// equal values pass (GL_LEQUAL) for it to show over a cleared buffer. Drawn after the solid scene,
// covered pixels fail that test.
void MeshShaders::drawSky(const glm::mat4& viewProjection, const Lighting& lighting) {
    const GLuint program = sky_.get();
    glUseProgram(program);
    // The shader takes each corner back to the near and far planes with this and uses their
    // difference as the view direction, so viewProjection must be invertible.
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(at(program, "inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    setSky(program, lighting);
    glUniform2i(at(program, "cells"), kSkyColumns, kSkyRows);
    // At the far plane: it shows only where the depth buffer is still clear.
    glDepthMask(GL_FALSE);
    // No attributes are set up, as the shader works from gl_VertexID, but a core profile still
    // needs a vertex array bound, and this one carries the indices.
    glBindVertexArray(skyVertices_.get());
    {
        const TimedDrawing timing;
        glDrawElements(GL_TRIANGLES, kSkyIndices, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    // Turned on whatever it was before; left off, later depth clears and draws would not write
    // depth.
    glDepthMask(GL_TRUE);
}

} // namespace engine::render
