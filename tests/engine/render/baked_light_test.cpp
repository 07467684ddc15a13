// The shipped city with its light baked against the same frame with all of it worked out anew: they must
// look alike, and what moves must still cast its shadow while what stands still keeps its baked one.
#include "app/scenario/scenario_runner.hpp"
#include "content/scenes.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/ui/canvas.hpp"
#include "support/offscreen_window.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr double kFrame = 1.0 / 60.0;

// The seed whose first city draws the fake plate mission; taking it lets the city run.
constexpr std::uint32_t kSeed = 2;
constexpr const char* kTakeMission = R"(scene Gameplay
frames 1
wait 2
press UIManager.fakePlateMessage["FakePlateMessageCard/TakeActionButton"]
axis throttle 1
wait 1.5
axis throttle 0
)";

using Pixels = std::vector<unsigned char>;

struct BakedLightTest : ::testing::Test {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope{store};
    std::unique_ptr<engine::render::Window> window;
    engine::Engine engine{engine::EngineOptions{.seed = kSeed}};
    std::unique_ptr<engine::render::SceneRenderer> renderer;

    void SetUp() override {
        window = test::openOffscreenWindow(engine, kWidth, kHeight);
        ASSERT_TRUE(window);
        store.setInt("IsFirstTimeInGame", 1);
        content::registerScenes(engine);
        renderer = std::make_unique<engine::render::SceneRenderer>(window->native());
    }

    void load(const char* scene, int frames) {
        ASSERT_TRUE(engine.loadSceneNow(scene));
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
        engine.system<engine::CameraViewSystem>().apply();
    }

    void takeMission() {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(
            scenario::runScenarioText(kTakeMission, "take the mission", engine, {.out = &out, .err = &err}),
            scenario::kScenarioPassed)
            << err.str();
        engine.system<engine::CameraViewSystem>().apply();
    }

    void hidePanels() {
        for (engine::Canvas* canvas : engine.findComponents<engine::Canvas>()) {
            canvas->gameObject().setActive(false);
        }
    }

    void look(glm::vec3 eye, glm::vec3 target) {
        engine::Camera* camera = engine::Camera::findMain(engine);
        ASSERT_NE(camera, nullptr);
        camera->transform().setPosition(eye);
        camera->transform().lookAt(target);
    }

    Pixels frame(bool baked, bool shadows = true, const std::string& name = "") {
        renderer->setFeatures({.culling = true, .shadows = shadows, .minimap = true, .bakedLighting = baked});
        renderer->render(engine, kWidth, kHeight);
        Pixels pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (const char* folder = std::getenv("DRONEPATROL_KEEP_SCREENSHOT"); folder && !name.empty()) {
            std::string error;
            engine::render::writeScreenshot(std::string(folder) + "/" + name + ".png", kWidth, kHeight,
                                            error);
        }
        return pixels;
    }
};

int channelDifference(const Pixels& a, const Pixels& b, std::size_t pixel) {
    int largest = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        largest = std::max(largest,
                           std::abs(static_cast<int>(a[pixel * 4 + c]) - static_cast<int>(b[pixel * 4 + c])));
    }
    return largest;
}

int brightness(const Pixels& pixels, std::size_t pixel) {
    return pixels[pixel * 4] + pixels[pixel * 4 + 1] + pixels[pixel * 4 + 2];
}

struct Difference {
    double mean = 0.0;     // of the largest channel difference, over every pixel
    double farShare = 0.0; // of the pixels whose largest channel differs by more than kFar
    static constexpr int kFar = 24;
};

Difference differenceOf(const Pixels& a, const Pixels& b) {
    Difference difference;
    const std::size_t count = a.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        const int d = channelDifference(a, b, i);
        difference.mean += d;
        difference.farShare += d > Difference::kFar ? 1.0 : 0.0;
    }
    difference.mean /= static_cast<double>(count);
    difference.farShare /= static_cast<double>(count);
    return difference;
}

// Pixels that `object` darkens beyond its own shape: those that change when it is hidden with shadows on,
// darker while it stands there, and not when shadows are off.
int shadowPixels(BakedLightTest& test, engine::GameObject& object) {
    const Pixels shown = test.frame(true);
    const Pixels shownUnshadowed = test.frame(true, false);
    object.setActive(false);
    const Pixels hidden = test.frame(true);
    const Pixels hiddenUnshadowed = test.frame(true, false);
    object.setActive(true);
    int darkened = 0;
    for (std::size_t i = 0; i < shown.size() / 4; ++i) {
        const bool ownShape = channelDifference(shownUnshadowed, hiddenUnshadowed, i) > 2;
        if (!ownShape && brightness(hidden, i) - brightness(shown, i) > 30) {
            ++darkened;
        }
    }
    return darkened;
}

// The baked frame and the one lit anew differ by less than a rounding step on average and hardly anywhere
// by much (the moving casters' map is sharper than the city's), while the same view without shadows
// differs clearly: the comparison sees shadows.
void expectAlike(BakedLightTest& test, const std::string& view) {
    const Pixels baked = test.frame(true, true, view + "-baked");
    const Pixels lit = test.frame(false, true, view + "-lit");
    const Pixels unshadowed = test.frame(true, false);
    const Difference difference = differenceOf(baked, lit);
    EXPECT_LT(difference.mean, 1.0) << view;
    EXPECT_LT(difference.farShare, 0.005) << view;
    EXPECT_GT(differenceOf(unshadowed, lit).mean, 3.0 * difference.mean + 0.5) << view;
}

TEST_F(BakedLightTest, TheBakedCityLooksLikeTheOneLitAnewEachFrame) {
    takeMission();
    engine::GameObject* crossing = engine.findObject("SchoolCrossing0");
    ASSERT_NE(crossing, nullptr);
    const glm::vec3 at = crossing->transform().position();
    // Flying low along the street toward the crossing, with the HUD.
    look(at + glm::vec3(-24.0f, 12.0f, -24.0f), at + glm::vec3(6.0f, 0.0f, 6.0f));
    expectAlike(*this, "flight");
    hidePanels();
    look(at + glm::vec3(6.0f, 14.0f, -8.0f), at);
    expectAlike(*this, "crossing");
    load("MainMenu", 90);
    expectAlike(*this, "menu");
}

TEST_F(BakedLightTest, AMovingCarCastsItsShadowAndAParkedOneKeepsItsBakedOne) {
    takeMission();
    hidePanels();
    // From the side the shadows fall to, so the car does not hide its own.
    const auto above = [this](engine::GameObject& car) {
        const glm::vec3 at = car.transform().position();
        look(at + glm::vec3(-4.0f, 10.0f, 3.5f), at);
    };

    // Most parked cars stand in their lot's shade: the ones in the sun show their own.
    int parkedShadow = 0;
    for (int i = 0; i < 16 && parkedShadow <= 300; ++i) {
        if (engine::GameObject* parked = engine.findObject("ParkedCar" + std::to_string(i))) {
            above(*parked);
            parkedShadow = std::max(parkedShadow, shadowPixels(*this, *parked));
        }
    }
    EXPECT_GT(parkedShadow, 300) << "a parked car";

    // A traffic car that moved in the last frame is drawn as moving, not baked into its chunk.
    engine::GameObject* moving = nullptr;
    for (int i = 0; i < 30 && !moving; ++i) {
        engine::GameObject* car = engine.findObject("TrafficCar" + std::to_string(i));
        if (!car) {
            continue;
        }
        const glm::vec3 before = car->transform().position();
        engine.runFrame(kFrame);
        if (glm::length(car->transform().position() - before) > 0.01f) {
            moving = car;
        }
    }
    ASSERT_NE(moving, nullptr) << "no traffic car drives";
    above(*moving);
    EXPECT_GT(shadowPixels(*this, *moving), 300) << "the moving car";
}

} // namespace
