#pragma once
// The cheapest useful picture the rasteriser can make: one full-screen quad sampling a texture of the
// screen's size, a texel a pixel, every pixel written once. The flight frame is timed against it in the same
// run, so the ratio tells how far the frame's shading stands above the software renderer's floor.
#include "engine/render/gl_resource.hpp"

namespace render_bench {

class TexturedPass {
public:
    // A texture of `width` x `height`; needs a current GL 3.3 core context.
    TexturedPass(int width, int height);

    // Fills the window's frame buffer and waits until it is finished; wall milliseconds.
    double timedDraw();

private:
    engine::render::GlProgram program_;
    engine::render::GlTexture texture_;
    engine::render::GlVertexArray vertices_; // the quad's corners come from gl_VertexID
    int width_;
    int height_;
};

} // namespace render_bench
