#pragma once
// A frame of a fixed size shown in a window of another: drawn offscreen at its own size, then scaled
// into the window as large as it fits with its shape kept, the rest of the window black. A replay uses
// it to show the screen the recording was laid out for, whatever the window it is watched in.
#include "engine/render/gl_resource.hpp"

namespace engine::render {

// Where a frame of `frameWidth` x `frameHeight` lands in a window of `windowWidth` x `windowHeight`:
// centred, scaled to fit, in window pixels from the lower-left corner.
struct PixelRect {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
PixelRect letterboxRect(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

class LetterboxFrame {
public:
    // Needs a current GL context, while it lives too.
    LetterboxFrame() = default;

    // Makes the frame `width` x `height` (kept when it already is) and gives its framebuffer to draw in.
    GLuint target(int width, int height);
    // Shows what was drawn in the window's framebuffer, letterboxed, and leaves that bound.
    void present(int windowWidth, int windowHeight) const;

private:
    GlFramebuffer framebuffer_;
    GlRenderbuffer colour_;
    GlRenderbuffer depth_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine::render
