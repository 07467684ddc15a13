#pragma once
// The cheapest useful picture the rasteriser can make: one full-screen quad sampling a texture with
// linear filtering, every pixel written once. The flight frame is timed against it in the same run, so
// the ratio tells how far the frame's shading stands above the software renderer's floor.
#include "engine/render/gl_resource.hpp"

namespace render_bench {

class TexturedPass {
public:
    // Needs a current GL 3.3 core context.
    TexturedPass();

    // Fills the bound frame buffer's `width` x `height` viewport and waits until it is finished; wall
    // milliseconds.
    double timedDraw(int width, int height);

private:
    engine::render::GlProgram program_;
    engine::render::GlTexture texture_;
    engine::render::GlVertexArray vertices_; // the quad's corners come from gl_VertexID
};

} // namespace render_bench
