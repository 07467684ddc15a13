#pragma once
// Hands Dear ImGui's draw lists to GL: its font atlas as a texture, then every command list's vertices
// and each command as one draw with its clip rectangle and texture. The renderer's own submission, so
// its draw calls are timed like the scene's (drawing_time.hpp).
#include "engine/render/gl_resource.hpp"

struct ImDrawData;

namespace engine::render {

class UiDrawSubmit {
public:
    // Needs a current GL context (gl_context.hpp) and ImGui's current context with its fonts added.
    UiDrawSubmit();

    // Draws into the bound frame buffer; leaves blending on, the scissor test off.
    void draw(const ImDrawData& data);

private:
    GlProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GlTexture font_;
    GLint projection_ = -1;
};

} // namespace engine::render
