// Offscreen pictures of scene objects, shown by UI images that name them (the ticket's car pictures).
#include "engine/core/engine.hpp"
#include "engine/effects/mesh_renderer.hpp"
#include "engine/effects/object_pictures.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "support/offscreen_window.hpp"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The window is declared before the engine and so is destroyed after it.
struct PictureFixture : ::testing::Test {
    std::unique_ptr<engine::render::Window> window;
    engine::Engine engine;

    void SetUp() override {
        window = test::openOffscreenWindow(engine, kWidth, kHeight);
        ASSERT_TRUE(window);
    }

    // Reads the framebuffer as the latest render left it, so call it before rendering again. Row 0
    // is at the bottom, and alpha is dropped.
    glm::ivec3 pixelAt(int x, int y) {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
};

TEST_F(PictureFixture, AnImageNamingAPictureShowsItsInactiveSubjectOnTheBackground) {
    // The subject waits inactive, as a mission's candidate car does; it is drawn all the same.
    engine::GameObject& subject = engine.createObject("subject");
    subject.transform().setPosition({50, 0, 50});
    subject.addComponent<engine::MeshRenderer>().material =
        std::make_shared<engine::Material>(engine::Material{"red", {0.9f, 0.1f, 0.1f, 1.0f}});
    subject.setActive(false);

    engine::GameObject& canvas = engine.createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    engine::GameObject& photo = engine.createObject("photo", &canvas);
    auto& rect = photo.addComponent<engine::RectTransform>();
    // The image covers the whole canvas, so any pixel of the window belongs to it.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    auto& image = photo.addComponent<engine::Image>();
    // This name is the only link to the picture and must match the sprite in the request below. It
    // is set before such a picture exists, which the first render relies on.
    image.sprite = "Subject";
    engine.runFrame(1.0 / 60.0);

    engine::render::SceneRenderer renderer(window->native());
    renderer.render(engine, kWidth, kHeight);
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2), glm::ivec3(255, 255, 255))
        << "no picture yet: the plain colour";

    // The eye and the point looked at are relative to the subject: it stands at (50, 0, 50), yet a
    // camera at (0, 0, -3) must find it in the centre. The picture's 160x90 has the shape of the
    // 320x180 window, so it is enlarged without distortion.
    engine.system<engine::ObjectPictures>().request({.sprite = "Subject",
                                                     .subject = subject,
                                                     .eye = {0.0f, 0.0f, -3.0f},
                                                     .lookAt = {0.0f, 0.0f, 0.0f},
                                                     .fieldOfView = 40.0f,
                                                     .width = 160,
                                                     .height = 90,
                                                     .background = {0.0f, 0.0f, 1.0f, 1.0f}});
    // No engine frame runs between the request and this call, so rendering alone has to make the
    // picture and show it.
    renderer.render(engine, kWidth, kHeight);
    const glm::ivec3 centre = pixelAt(kWidth / 2, kHeight / 2);
    // The limits leave room for shading: red must dominate, but its exact value is not fixed. Blue
    // below 60 rules out the background, which is full blue.
    EXPECT_GT(centre.r, 120) << "the subject's face";
    EXPECT_LT(centre.b, 60);
    // A pixel near the corner, where the subject does not reach. The background must arrive
    // exactly, with no lighting applied to it.
    EXPECT_EQ(pixelAt(4, 4), glm::ivec3(0, 0, 255)) << "the picture's background";
}

} // namespace
