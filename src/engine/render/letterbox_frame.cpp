/*
 * Provides an offscreen framebuffer of fixed size and scales it into the window between black
 * bars. target has to come first, since it creates the framebuffer and records the size that
 * present reads; letterboxRect works out the place.
 */
#include "engine/render/letterbox_frame.hpp"

#include <algorithm>

namespace engine::render {
namespace {

GlRenderbuffer makeRenderbuffer(GLenum format, int width, int height) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return GlRenderbuffer(name);
}

} // namespace

PixelRect letterboxRect(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    // An empty rectangle for a missing size also keeps zero out of the divisions below.
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        return {};
    }
    // In whole pixels, compared as products so that a frame of the window's own shape fills it exactly.
    const long long wide = static_cast<long long>(windowWidth) * frameHeight;
    const long long tall = static_cast<long long>(windowHeight) * frameWidth;
    PixelRect rect;
    // A 1920 x 1080 frame in a 1000 x 1000 window has wide 1,080,000 and tall 1,920,000: the width
    // fills 1000, the height is 562 and bottom becomes 219.
    if (wide >= tall) {
        rect.height = windowHeight;
        rect.width = static_cast<int>(tall / frameHeight);
    } else {
        rect.width = windowWidth;
        rect.height = static_cast<int>(wide / frameWidth);
    }
    // Extreme shapes can round down to 0 pixels.
    rect.width = std::max(rect.width, 1);
    rect.height = std::max(rect.height, 1);
    rect.left = (windowWidth - rect.width) / 2;
    rect.bottom = (windowHeight - rect.height) / 2;
    return rect;
}

GLuint LetterboxFrame::target(int width, int height) {
    // Rebuilt only for a new size; move assignment deletes the old objects. Framebuffer 0 is bound
    // afterwards, so the caller binds the returned one itself.
    if (!framebuffer_.get() || width != width_ || height != height_) {
        colour_ = makeRenderbuffer(GL_RGBA8, width, height);
        depth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, width, height);
        framebuffer_ = makeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        width_ = width;
        height_ = height;
    }
    return framebuffer_.get();
}

void LetterboxFrame::present(int windowWidth, int windowHeight) const {
    const PixelRect rect = letterboxRect(width_, height_, windowWidth, windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A scissor left on would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Only the read side changes; the window stays the draw target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBlitFramebuffer(0, 0, width_, height_, rect.left, rect.bottom, rect.left + rect.width,
                      rect.bottom + rect.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine::render
