/*
 * Checks that a frame of one size appears in a window of another with its shape kept, centred, and
 * with bars over the rest. The first test covers the arithmetic alone, from four sizes to a
 * rectangle, and needs no window. The second takes the whole path: a UI screen is rendered into
 * the target of a LetterboxFrame, presented to a smaller window and read back as pixels. The order
 * there is fixed, since present() shows what was rendered into the target before it.
 */
#include "engine/render/letterbox_frame.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/offscreen_window.hpp"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::render::letterboxRect;
using engine::render::PixelRect;

TEST(LetterboxRect, FitsTheFrameCentredWithItsShapeKept) {
    // The tighter of the two ratios sets the scale, and the space left over is halved. For
    // 720x1280 in 1280x720 the height limits: 720 * 720 / 1280 = 405 wide, 875 left over, and half
    // of that is cut from 437.5 to 437. A zero width gives the empty rectangle.
    const struct {
        int frameWidth, frameHeight, windowWidth, windowHeight;
        PixelRect expected;
    } cases[] = {
        {1920, 1080, 1280, 720, {0, 0, 1280, 720}},    // the same shape: the whole window
        {1920, 1080, 1280, 1024, {0, 152, 1280, 720}}, // a taller window: bars above and below
        {1280, 720, 1920, 1200, {0, 60, 1920, 1080}},
        {720, 1280, 1280, 720, {437, 0, 405, 720}}, // portrait in landscape: bars at the sides
        {1920, 1080, 800, 1280, {0, 415, 800, 450}},
        {1920, 1080, 1920, 1080, {0, 0, 1920, 1080}},
        {0, 1080, 1280, 720, {}},
        {1920, 1080, 0, 720, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(letterboxRect(c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight), c.expected)
            << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

// A 16:9 screen with a white UI panel over all of it, shown in a 4:3 window: black bars above and below,
// the screen between them, edge to edge.
TEST(LetterboxFrame, ShowsTheScreenBetweenBlackBars) {
    constexpr int kWindowWidth = 320;
    constexpr int kWindowHeight = 240;
    constexpr int kScreenWidth = 640;
    constexpr int kScreenHeight = 360;
    engine::Engine engine;
    const std::unique_ptr<engine::render::Window> window =
        test::openOffscreenWindow(engine, kWindowWidth, kWindowHeight);
    ASSERT_TRUE(window);
    // The screen gets its own size, different from the window's, before the UI is built and the
    // frame is run, so the UI is laid out for 640x360 and not for 320x240.
    engine.system<engine::Screen>().setSize(kScreenWidth, kScreenHeight);
    engine::GameObject& canvas = engine.createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    engine::GameObject& panel = engine.createObject("panel", &canvas);
    auto& rect = panel.addComponent<engine::RectTransform>();
    // Anchors from corner to corner with no size delta stretch the panel over its whole parent.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    panel.addComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine.runFrame(1.0 / 60.0);

    engine::render::SceneRenderer renderer(window->native());
    engine::render::LetterboxFrame frame;
    renderer.render(engine, kScreenWidth, kScreenHeight, frame.target(kScreenWidth, kScreenHeight));
    frame.present(kWindowWidth, kWindowHeight);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWindowWidth * kWindowHeight * 4));
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The panel is white and the bars are black, so one channel tells them apart. GL counts rows
    // from the bottom, but with 30 dark rows at each end the expected picture is the same either
    // way up.
    const auto red = [&pixels](int x, int y) {
        return pixels[static_cast<std::size_t>((y * kWindowWidth + x) * 4)];
    };
    // 320 x 180 of the window shows the screen, from row 30 to row 209.
    for (const int x : {0, 160, 319}) {
        // Rows 29 and 30, and 209 and 210, lie on either side of an edge, so a shift by one row
        // fails. Columns 0 and 319 show that there are no bars at the sides.
        EXPECT_EQ(red(x, 0), 0) << x;
        EXPECT_EQ(red(x, 29), 0) << x;
        EXPECT_GT(red(x, 30), 200) << x;
        EXPECT_GT(red(x, 120), 200) << x;
        EXPECT_GT(red(x, 209), 200) << x;
        EXPECT_EQ(red(x, 210), 0) << x;
        EXPECT_EQ(red(x, 239), 0) << x;
    }
}

} // namespace
