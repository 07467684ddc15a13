#pragma once
// Hands Dear ImGui's draw lists to GL: its font atlas as a texture, then every command list's vertices
// and each command as one draw with its clip rectangle and texture. The renderer's own submission, so
// its draw calls are timed like the scene's (drawing_time.hpp).
#include "engine/render/gl_resource.hpp"

#include <cstdint>
#include <vector>

struct ImDrawData;

namespace engine::render {

class UiDrawSubmit {
public:
    // Needs a current GL context (gl_context.hpp) and ImGui's current context with its fonts added.
    UiDrawSubmit();

    // Draws into the bound frame buffer, over its depth (nothing there lies nearer than the UI); its opaque
    // triangles first without blending, hiding what they cover, then the others blended, those of one
    // colour without the texture lookup. Leaves blending on, the scissor and depth tests off.
    void draw(const ImDrawData& data);

private:
    GlProgram program_;
    GlProgram solid_; // for the opaque and tinted triangles: their colour, no texture
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GlTexture font_;
    std::vector<GLuint> listIndices_; // a list's opaque triangles, then its commands' others
    // A command's others in draw order: runs of tinted ones (no texture needed) and textured ones.
    struct Stretch {
        int command;
        bool tinted;
        GLsizei begin;
        GLsizei count;
    };
    std::vector<Stretch> stretches_;
    std::vector<std::uint8_t> coverage_; // by triangle of the list
};

} // namespace engine::render
