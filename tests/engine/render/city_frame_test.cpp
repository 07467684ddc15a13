// The shipped city drawn with culling and without: the same view must give the same picture, so culling
// never drops something a camera would show.
#include "content/scenes.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen.hpp"
#include "support/offscreen_window.hpp"

#include <cstdlib>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Members are destroyed in reverse order: the engine goes first, while the window still exists,
// then the window, the scope and last the store that the scope refers to. Keep this order when
// adding members.
struct CityFrameTest : ::testing::Test {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope{store};
    std::unique_ptr<engine::render::Window> window;
    engine::Engine engine;

    void SetUp() override {
        window = test::openOffscreenWindow(engine, kWidth, kHeight);
        ASSERT_TRUE(window);
        store.setInt("IsFirstTimeInGame", 1);
        content::registerScenes(engine);
        ASSERT_TRUE(engine.loadSceneNow("Gameplay"));
        // 90 frames of 1/60 s give the scene 1.5 seconds of game time. No frame runs after this,
        // so the city stands still and two pictures of one view can differ only through the
        // renderer.
        for (int i = 0; i < 90; ++i) {
            engine.runFrame(1.0 / 60.0);
        }
        engine.system<engine::CameraViewSystem>().apply();
        // The panels would hide most of the city.
        for (engine::Canvas* canvas : engine.findComponents<engine::Canvas>()) {
            canvas->gameObject().setActive(false);
        }
    }

    // The features stay set on the renderer after the call, and the test relies on that for its
    // extra render. A row is 640 * 4 = 2560 bytes, a multiple of 4, so the default GL pack
    // alignment adds no padding and the buffer size is exact.
    std::vector<unsigned char> frame(engine::render::SceneRenderer& renderer, bool culling) {
        renderer.setFeatures({.culling = culling, .shadows = true, .minimap = true});
        renderer.render(engine, kWidth, kHeight);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

// Pixels whose colour differs by more than a rounding step in some channel.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            // A step of 2 is tolerated: 100 against 102 does not count, 100 against 103 does.
            // Alpha is not compared.
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > 2) {
                ++differing;
                // One differing channel is enough, and leaving the loop here keeps a pixel from
                // being counted up to three times.
                break;
            }
        }
    }
    return differing;
}

// The name also becomes the file name of a kept screenshot, so it must not contain a slash.
struct View {
    const char* name;
    glm::vec3 eye; // empty: the camera where the game put it
    glm::vec3 target;
};

TEST_F(CityFrameTest, CulledAndUnculledFramesOfTheSameViewAreTheSamePicture) {
    const std::vector<View> views{
        {"the game's own view", glm::vec3(0.0f), glm::vec3(0.0f)},
        {"down on the city's centre", {5, 140, -5}, {0, 0, 0}},
        {"along a street, low", {-60, 3, -45}, {60, 2, -45}},
        {"from the edge across the city", {110, 40, 110}, {0, 0, 0}},
        {"up at the towers", {0, 1.5f, 0}, {30, 60, 30}},
    };
    engine::render::SceneRenderer renderer(window->native());
    engine::Camera* camera = engine::Camera::findMain(engine);
    ASSERT_NE(camera, nullptr);
    for (const View& view : views) {
        // Equal eye and target mean that the camera is left alone. Such a view has to come first
        // in the list, because the later ones move the camera and nothing puts it back.
        if (view.eye != view.target) {
            camera->transform().setPosition(view.eye);
            camera->transform().lookAt(view.target);
        }
        const std::vector<unsigned char> culled = frame(renderer, true);
        // frame() drops the statistics, so the view is rendered once more for them. It has to
        // happen before the next call switches culling off.
        const engine::render::RenderStats stats = renderer.render(engine, kWidth, kHeight);
        const std::vector<unsigned char> unculled = frame(renderer, false);
        // 640 * 360 / 2000 is 115 in integer division, so at most 114 of the 230400 pixels may
        // differ.
        EXPECT_LT(differingPixels(culled, unculled), kWidth * kHeight / 2000) << view.name;
        // Without this check, a renderer that ignored the culling switch would pass the picture
        // comparison every time.
        EXPECT_LT(stats.viewTriangles, stats.sceneTriangles) << view.name << ": something was culled";
        if (const char* folder = std::getenv("DRONEPATROL_KEEP_SCREENSHOT")) {
            std::string error;
            engine::render::writeScreenshot(std::string(folder) + "/" + view.name + ".png", kWidth, kHeight,
                                            error);
        }
    }
}

} // namespace
