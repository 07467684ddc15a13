#include "engine/render/mesh_shaders.hpp"

#include "engine/render/drawing_time.hpp"
#include "engine/render/shader.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

namespace engine::render {
namespace {

// Each mesh source gives the vertex programs the same three functions: the vertex in the world, its
// normal there, and on a facade its wall coordinates (metres along the wall and up it from the box's
// corner; z: 1 on its top and bottom).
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
vec3 facadeOf() {
    vec3 scale = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    vec3 metres = (position + 0.5) * scale;
    return vec3(abs(normal.x) > 0.5 ? metres.z : metres.x, metres.y, abs(normal.y) > 0.5 ? 1.0 : 0.0);
}
)";

const char* kBakedInputs = R"(
layout(location = 0) in vec3 position; // in the world
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec3 facade;
vec3 worldOf() {
    return position;
}
vec3 normalOf() {
    return normal;
}
vec3 facadeOf() {
    return facade;
}
)";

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

const char* kLitVertex = R"(
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
#ifdef FACADE
out vec3 facadeCoordinates;
#endif
out vec4 lightPosition;
out vec4 baseColour;
void main() {
    vec3 world = worldOf();
    worldPosition = world;
    worldNormal = normalOf();
#ifdef FACADE
    facadeCoordinates = facadeOf();
#endif
    // Pushed off the surface along its normal so lit faces do not shadow themselves.
    lightPosition = lightViewProjection * vec4(world + worldNormal * 0.12, 1.0);
    baseColour = colour;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

const char* kLitFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
#ifdef FACADE
in vec3 facadeCoordinates;
#endif
in vec4 lightPosition;
in vec4 baseColour;
uniform vec3 cameraPosition;
uniform vec3 groundBounce;
uniform float ambient;
uniform float fogStart;
uniform float fogEnd;
uniform float fadeStart;
uniform float fadeEnd;
uniform int shadowed;
uniform sampler2DShadow shadowMap;
out vec4 fragment;

const float kStorey = 3.2;   // metres
const float kBay = 2.6;      // metres between window centres
const float kBase = 3.0;     // height of the darker ground floor

float band(float x, float low, float high, float blur) {
    return smoothstep(low - blur, low + blur, x) * (1.0 - smoothstep(high - blur, high + blur, x));
}

#ifdef FACADE
vec3 facade(vec3 wall) {
    if (facadeCoordinates.z > 0.5) {
        return wall * 0.8;
    }
    float along = facadeCoordinates.x;
    float height = facadeCoordinates.y;
    vec2 cell = vec2(along / kBay, height / kStorey);
    vec2 blur = fwidth(cell) * 0.75;
    vec2 inCell = fract(cell);
    float pane = band(inCell.x, 0.24, 0.76, blur.x) * band(inCell.y, 0.30, 0.80, blur.y);
    float lit = fract(sin(dot(floor(cell), vec2(12.9898, 78.233))) * 43758.5453);
    vec3 glass = mix(vec3(0.17, 0.22, 0.30), skyHorizon * 0.8, 0.2 + 0.3 * lit);
    vec3 base = wall * 0.55;
    float shop = band(inCell.x, 0.12, 0.88, blur.x) * band(height, 0.5, 2.5, blur.y * kStorey);
    vec3 ground = mix(base, glass * 0.8, shop);
    vec3 upper = mix(wall, glass, pane);
    // Beyond a window a pixel, the pattern gives way to its average so it never shimmers.
    float far = clamp(max(blur.x, blur.y) * 3.0 - 0.6, 0.0, 1.0);
    upper = mix(upper, mix(wall, glass, 0.26), far);
    vec3 colour = mix(ground, upper, smoothstep(kBase - 0.05, kBase + 0.05, height));
    // A thin cornice where the base meets the storeys above.
    return colour * (1.0 - 0.25 * band(height, kBase - 0.15, kBase + 0.1, blur.y * kStorey));
}
#endif

#ifdef FADES
float dither() {
    const float pattern[16] = float[](0., 8., 2., 10., 12., 4., 14., 6., 3., 11., 1., 9., 15., 7., 13., 5.);
    ivec2 p = ivec2(gl_FragCoord.xy) & 3;
    return (pattern[p.x + p.y * 4] + 0.5) / 16.0;
}
#endif

float sunVisibility() {
    if (shadowed == 0) {
        return 1.0;
    }
    vec3 c = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    vec2 edge = min(c.xy, 1.0 - c.xy);
    if (min(edge.x, edge.y) <= 0.0 || c.z >= 1.0) {
        return 1.0;
    }
    float seen = texture(shadowMap, vec3(c.xy, c.z - 0.0008));
    // Shadows thin out toward the map's border instead of ending in a line.
    return mix(1.0, seen, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}

void main() {
    vec3 toEye = worldPosition - cameraPosition;
    float distance = length(toEye);
#ifdef FADES
    if (clamp((distance - fadeStart) / (fadeEnd - fadeStart), 0.0, 1.0) > dither()) {
        discard;
    }
#endif
    vec3 n = normalize(worldNormal);
    vec3 colour = baseColour.rgb;
#ifdef FACADE
    colour = facade(colour);
#endif
    float diffuse = max(dot(n, -sunDirection), 0.0);
    float sun = diffuse > 0.0 ? sunVisibility() : 0.0;
    vec3 skyLight = mix(groundBounce, vec3(0.95, 0.97, 1.0), 0.5 + 0.5 * n.y) * 1.15;
    colour *= skyLight * ambient + sunColour * (diffuse * sun * (1.0 - ambient));
    float fog = smoothstep(fogStart, fogEnd, distance);
    // The near city has no fog: its pixels skip the sky's colour altogether.
    if (fog > 0.0) {
        colour = mix(colour, skyColour(toEye / max(distance, 0.001)), fog);
    }
    fragment = vec4(colour, baseColour.a);
}
)";

const char* kFlatVertex = R"(
uniform mat4 viewProjection;
out vec4 baseColour;
void main() {
    baseColour = colour;
    gl_Position = viewProjection * vec4(worldOf(), 1.0);
}
)";

const char* kFlatFragment = R"(#version 330 core
in vec4 baseColour;
out vec4 fragment;
void main() {
    fragment = baseColour;
}
)";

const char* kDepthVertex = R"(
uniform mat4 viewProjection;
out vec3 worldPosition;
void main() {
    worldPosition = worldOf();
    gl_Position = viewProjection * vec4(worldPosition, 1.0);
}
)";

const char* kDepthFragment = R"(
in vec3 worldPosition;
uniform vec3 cameraPosition;
uniform float fadeEnd;
void main() {
#ifdef FADES
    // A prop the camera no longer shows casts no shadow either.
    if (length(worldPosition - cameraPosition) > fadeEnd) {
        discard;
    }
#endif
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

const char* kSkyFragment = R"(#version 330 core
in vec3 colour;
out vec4 fragment;
void main() {
    fragment = vec4(colour, 1.0);
}
)";

constexpr int kSkyColumns = 32;
constexpr int kSkyRows = 18;
constexpr GLsizei kSkyIndices = kSkyColumns * kSkyRows * 6;

// Two triangles a cell over the grid's (columns + 1) x (rows + 1) corners, bound to `vertices`.
GlBuffer makeSkyIndices(GLuint vertices) {
    std::vector<GLuint> indices;
    indices.reserve(kSkyIndices);
    const GLuint stride = kSkyColumns + 1;
    for (GLuint row = 0; row < kSkyRows; ++row) {
        for (GLuint column = 0; column < kSkyColumns; ++column) {
            const GLuint corner = row * stride + column;
            for (GLuint index :
                 {corner, corner + 1, corner + stride + 1, corner, corner + stride + 1, corner + stride}) {
                indices.push_back(index);
            }
        }
    }
    GlBuffer buffer = makeBuffer();
    glBindVertexArray(vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return buffer;
}

GLint at(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

void setSky(GLuint program, const Lighting& lighting) {
    glUniform3fv(at(program, "sunDirection"), 1, glm::value_ptr(lighting.sunDirection));
    glUniform3fv(at(program, "sunColour"), 1, glm::value_ptr(lighting.sunColour));
    glUniform3fv(at(program, "skyZenith"), 1, glm::value_ptr(lighting.skyZenith));
    glUniform3fv(at(program, "skyHorizon"), 1, glm::value_ptr(lighting.skyHorizon));
}

const char* inputsOf(MeshSource source) {
    return source == MeshSource::Baked ? kBakedInputs : kInstanceInputs;
}

GlProgram buildLit(MeshSource source, LitSurface surface) {
    const std::string defines =
        std::string("#version 330 core\n") + (surface == LitSurface::Facade       ? "#define FACADE\n"
                                              : surface == LitSurface::FadingProp ? "#define FADES\n"
                                                                                  : "");
    return buildProgram("lit mesh", (defines + inputsOf(source) + kLitVertex).c_str(),
                        (defines + kSkyFunction + kLitFragment).c_str());
}

// Without a discard, the rasteriser settles every caster's depth without shading it.
GlProgram buildDepth(MeshSource source, bool fadingProps) {
    return buildProgram(
        "shadow depth", (std::string("#version 330 core\n") + inputsOf(source) + kDepthVertex).c_str(),
        (std::string("#version 330 core\n") + (fadingProps ? "#define FADES\n" : "") + kDepthFragment)
            .c_str());
}

std::array<GlProgram, 3> buildLitVariants(MeshSource source) {
    return {buildLit(source, LitSurface::Plain), buildLit(source, LitSurface::Facade),
            buildLit(source, LitSurface::FadingProp)};
}

} // namespace

MeshShaders::MeshShaders()
    : lit_{buildLitVariants(MeshSource::Instances), buildLitVariants(MeshSource::Baked)},
      flat_(buildProgram("flat mesh",
                         (std::string("#version 330 core\n") + kInstanceInputs + kFlatVertex).c_str(),
                         kFlatFragment)),
      depth_{buildDepth(MeshSource::Instances, false), buildDepth(MeshSource::Instances, true),
             buildDepth(MeshSource::Baked, false), buildDepth(MeshSource::Baked, true)},
      sky_(buildProgram("sky", (std::string("#version 330 core\n") + kSkyFunction + kSkyVertex).c_str(),
                        kSkyFragment)),
      skyVertices_(makeVertexArray()), skyIndices_(makeSkyIndices(skyVertices_.get())) {}

void MeshShaders::useLit(const glm::mat4& viewProjection, glm::vec3 eye, const Lighting& lighting,
                         const ShadowView& shadow, LitSurface surface, MeshSource source) {
    const GLuint program = lit_[static_cast<std::size_t>(source)][static_cast<std::size_t>(surface)].get();
    glUseProgram(program);
    glUniformMatrix4fv(at(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(at(program, "lightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(shadow.lightViewProjection));
    setSky(program, lighting);
    glUniform3fv(at(program, "cameraPosition"), 1, glm::value_ptr(eye));
    glUniform3fv(at(program, "groundBounce"), 1, glm::value_ptr(lighting.groundBounce));
    glUniform1f(at(program, "ambient"), lighting.ambient);
    glUniform1f(at(program, "fogStart"), lighting.fogStart);
    glUniform1f(at(program, "fogEnd"), lighting.fogEnd);
    glUniform1f(at(program, "fadeStart"), lighting.fadeStart);
    glUniform1f(at(program, "fadeEnd"), lighting.fadeEnd);
    glUniform1i(at(program, "shadowed"), shadow.depthTexture != 0 ? 1 : 0);
    glUniform1i(at(program, "shadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow.depthTexture);
}

void MeshShaders::useFlat(const glm::mat4& viewProjection) {
    const GLuint program = flat_.get();
    glUseProgram(program);
    glUniformMatrix4fv(at(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void MeshShaders::useDepth(const glm::mat4& lightViewProjection, glm::vec3 eye, const Lighting& lighting,
                           bool fadingProps, MeshSource source) {
    const GLuint program = depth_[static_cast<std::size_t>(source) * 2 + (fadingProps ? 1 : 0)].get();
    glUseProgram(program);
    glUniformMatrix4fv(at(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform3fv(at(program, "cameraPosition"), 1, glm::value_ptr(eye));
    glUniform1f(at(program, "fadeEnd"), lighting.fadeEnd);
}

void MeshShaders::drawSky(const glm::mat4& viewProjection, const Lighting& lighting) {
    const GLuint program = sky_.get();
    glUseProgram(program);
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(at(program, "inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    setSky(program, lighting);
    glUniform2i(at(program, "cells"), kSkyColumns, kSkyRows);
    // At the far plane: it shows only where the depth buffer is still clear.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVertices_.get());
    {
        const TimedDrawing timing;
        glDrawElements(GL_TRIANGLES, kSkyIndices, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace engine::render
