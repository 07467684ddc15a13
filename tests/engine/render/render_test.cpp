#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/mesh_renderer.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/effects/outline.hpp"
#include "engine/render/minimap_view.hpp"
#include "engine/render/scene_meshes.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"
#include "support/offscreen_window.hpp"
#include "support/temp_dir.hpp"

#include <array>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/component_wise.hpp>
#include <glm/gtx/string_cast.hpp>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct RenderFixture : ::testing::Test {
    std::unique_ptr<engine::render::Window> window;
    engine::Engine engine;

    void SetUp() override {
        window = test::openOffscreenWindow(engine, kWidth, kHeight);
        ASSERT_TRUE(window);
    }

    void addBox(glm::vec3 at, glm::vec4 colour) {
        engine::GameObject& box = engine.createObject("box");
        box.transform().setPosition(at);
        auto& mesh = box.addComponent<engine::MeshRenderer>();
        mesh.material = std::make_shared<engine::Material>(engine::Material{"c", colour});
    }

    // The whole frame `renderer` draws with or without the sun's shadows, as RGBA rows from the bottom.
    std::vector<unsigned char> frameWith(engine::render::SceneRenderer& renderer, bool shadows) {
        renderer.setFeatures({.culling = true, .shadows = shadows, .minimap = true});
        renderer.render(engine, kWidth, kHeight);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Distinct colours in the frame, quantised to 4 bits a channel.
    std::set<int> coloursInFrame() {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::set<int> colours;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            colours.insert((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
        }
        return colours;
    }
};

TEST_F(RenderFixture, SceneWithMeshesOutlineAndUiIsNotBlank) {
    engine::GameObject& cameraObject = engine.createObject("camera");
    cameraObject.transform().setPosition({0, 3, -8});
    cameraObject.transform().lookAt({0, 0, 0});
    cameraObject.addComponent<engine::Camera>().isMain = true;
    engine::GameObject& ground = engine.createObject("ground");
    ground.addComponent<engine::MeshRenderer>().shape = engine::MeshShape::Plane;
    addBox({-2, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
    addBox({2, 0.5f, 0}, {0.1f, 0.2f, 0.9f, 1});
    engine::GameObject& highlighted = engine.createObject("target");
    highlighted.transform().setPosition({0, 1, 1});
    highlighted.addComponent<engine::MeshRenderer>().shape = engine::MeshShape::Sphere;
    highlighted.addComponent<engine::Outline>().highlighted = true;

    engine::GameObject& canvas = engine.createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    engine::GameObject& label = engine.createObject("label", &canvas);
    label.addComponent<engine::RectTransform>().setSizeDelta({800, 200});
    label.addComponent<engine::Image>().color = {0.1f, 0.8f, 0.2f, 0.8f};
    label.addComponent<engine::Text>().text = "Drone Patrol";

    engine.runFrame(1.0 / 60.0);
    engine::render::SceneRenderer renderer(window->native());
    const engine::render::RenderStats stats = renderer.render(engine, kWidth, kHeight);

    EXPECT_GT(coloursInFrame().size(), 20u);
    EXPECT_LT(stats.drawCalls, 300);
    EXPECT_GT(stats.triangles, 0);
    test::TempDir dir;
    std::string error;
    EXPECT_TRUE(engine::render::writeScreenshot(dir.path() / "shots" / "frame.png", kWidth, kHeight, error))
        << error;
    EXPECT_TRUE(std::filesystem::file_size(dir.path() / "shots" / "frame.png") > 1000);
    if (const char* keep = std::getenv("DRONEPATROL_KEEP_SCREENSHOT")) {
        engine::render::writeScreenshot(keep, kWidth, kHeight, error);
    }
}

// A scene of a ground, two boxes and a camera looking at them.
void buildSmallScene(RenderFixture& fixture) {
    engine::GameObject& cameraObject = fixture.engine.createObject("camera");
    cameraObject.transform().setPosition({0, 3, -8});
    cameraObject.transform().lookAt({0, 0, 0});
    cameraObject.addComponent<engine::Camera>().isMain = true;
    engine::GameObject& ground = fixture.engine.createObject("ground");
    ground.addComponent<engine::MeshRenderer>().shape = engine::MeshShape::Plane;
    fixture.addBox({-2, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
    fixture.addBox({2, 0.5f, 0}, {0.1f, 0.2f, 0.9f, 1});
}

// Right-aligned, a third of the way down, clear of the HUD's top row.
TEST_F(RenderFixture, TheStatisticsOverlayWritesOnTheRightAThirdDown) {
    buildSmallScene(*this);
    engine::render::SceneRenderer renderer(window->native());
    constexpr int kStrip = 30;
    const auto strip = [&](int fromTop) {
        renderer.render(engine, kWidth, kHeight);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(100 * kStrip * 4));
        glReadPixels(kWidth - 100, kHeight - fromTop - kStrip, 100, kStrip, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        return pixels;
    };
    const int overlayTop = kHeight * 3 / 10;
    const auto corner = [&] { return strip(overlayTop); };
    const std::vector<unsigned char> topRow = strip(0);
    const std::vector<unsigned char> without = corner();
    renderer.setStatsOverlay(true);
    corner(); // a new ImGui window sizes itself in its first frame and shows from the second
    const std::vector<unsigned char> with = corner();
    EXPECT_EQ(strip(0), topRow) << "the overlay reaches the top row, where the HUD's buttons are";
    renderer.setStatsOverlay(false);
    EXPECT_NE(with, without);
    EXPECT_EQ(corner(), without);
}

TEST_F(RenderFixture, AnotherCameraDrawsTheCollectedSceneIntoAFrameBufferOfItsOwn) {
    buildSmallScene(*this);
    engine::render::SceneRenderer renderer(window->native());
    renderer.render(engine, kWidth, kHeight);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 64, 64);
    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glViewport(0, 0, 64, 64);
    glClear(GL_DEPTH_BUFFER_BIT);
    const glm::mat4 projection = glm::perspective(glm::radians(50.0f), 1.0f, 0.3f, 100.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(2, 2, -4), glm::vec3(2, 0.5f, 0), glm::vec3(0, 1, 0));
    const engine::render::DrawCounts counts = renderer.drawView(projection * view, {2, 2, -4});
    std::vector<unsigned char> pixels(64 * 64 * 4);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);

    EXPECT_EQ(bound, static_cast<GLint>(frameBuffer)) << "the shadow pass gives the frame buffer back";
    EXPECT_GT(counts.triangles, 0);
    // The blue box fills the picture's centre; the red one is out of this camera's view.
    const std::size_t centre = (32 * 64 + 32) * 4;
    EXPECT_GT(pixels[centre + 2], pixels[centre] + 40);
    int reddish = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        reddish += pixels[i] > pixels[i + 1] + 60 && pixels[i] > pixels[i + 2] + 60 ? 1 : 0;
    }
    EXPECT_EQ(reddish, 0);
}

// Which of `frames` draws redrew the minimap's target, its camera moved by `step` metres each frame.
std::vector<int> minimapRefreshes(RenderFixture& fixture, int frames, float step) {
    engine::render::ShapeMeshes shapes;
    engine::render::MeshShaders shaders;
    engine::render::SceneMeshes meshes;
    engine::render::MinimapView view;
    auto& minimap = fixture.engine.createObject("minimap").addComponent<engine::Minimap>();
    engine::GameObject& eye = fixture.engine.createObject("map eye");
    eye.transform().setPosition({0, 60, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    auto& camera = eye.addComponent<engine::MinimapCamera>();
    minimap.showCamera(camera);
    meshes.collect(fixture.engine);
    std::vector<int> refreshed;
    for (int frame = 0; frame < frames; ++frame) {
        eye.transform().setPosition({step * static_cast<float>(frame), 60, 0});
        engine::render::DrawCounts counts;
        view.draw(minimap, camera, meshes, shaders, shapes, 10, 10, 64, true, counts);
        if (view.refreshedLastDraw()) {
            refreshed.push_back(frame);
        }
    }
    return refreshed;
}

TEST_F(RenderFixture, TheMinimapRedrawsEveryTenthFrameStandingStillAndEveryFourthMoving) {
    buildSmallScene(*this);
    EXPECT_EQ(minimapRefreshes(*this, 25, 0.0f), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(minimapRefreshes(*this, 13, 1.0f), (std::vector<int>{0, 4, 8, 12}));
}

// The minimap's target drawn once, from the tiles under it only or from every tile.
std::vector<unsigned char> minimapPicture(RenderFixture& fixture, const engine::Minimap& minimap,
                                          const engine::MinimapCamera& camera, bool culling) {
    engine::render::ShapeMeshes shapes;
    engine::render::MeshShaders shaders;
    engine::render::SceneMeshes meshes;
    engine::render::MinimapView view;
    meshes.collect(fixture.engine);
    engine::render::DrawCounts counts;
    view.draw(minimap, camera, meshes, shaders, shapes, 10, 10, 64, culling, counts);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(64 * 64 * 4));
    glReadPixels(10, 10, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST_F(RenderFixture, TheMinimapCulledToItsViewShowsWhatItShowsUnculled) {
    addBox({0, 0.5f, 0}, {0.1f, 0.2f, 0.9f, 1});
    // 6 m wide with its centre off the map: it reaches a metre into it.
    engine::GameObject& edge = engine.createObject("edge");
    edge.transform().setPosition({12, 0.5f, 0});
    edge.transform().setLocalScale(glm::vec3(6.0f));
    edge.addComponent<engine::MeshRenderer>().material =
        std::make_shared<engine::Material>(engine::Material{"edge", {0.9f, 0.1f, 0.1f, 1}});
    addBox({40, 0.5f, 0}, {0.1f, 0.9f, 0.1f, 1}); // far outside it
    auto& minimap = engine.createObject("minimap").addComponent<engine::Minimap>();
    engine::GameObject& eye = engine.createObject("map eye");
    eye.transform().setPosition({0, 60, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    auto& camera = eye.addComponent<engine::MinimapCamera>();
    camera.orthographicSize = 10.0f;
    minimap.showCamera(camera);
    const std::vector<unsigned char> culled = minimapPicture(*this, minimap, camera, true);
    EXPECT_EQ(culled, minimapPicture(*this, minimap, camera, false));
    int reddish = 0;
    for (std::size_t i = 0; i < culled.size(); i += 4) {
        reddish += culled[i] > 150 && culled[i + 1] < 80 ? 1 : 0;
    }
    EXPECT_GT(reddish, 0) << "the box on the edge shows";
}

// The frame's pixels whose brightness (the sum of the channels) differs between `a` and `b` by more
// than rounding, counted by which of the two is darker.
struct BrightnessChanges {
    int darker = 0;
    int lighter = 0;
};

BrightnessChanges brightnessChanges(const std::vector<unsigned char>& a,
                                    const std::vector<unsigned char>& b) {
    BrightnessChanges changes;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        const int difference = (a[i] + a[i + 1] + a[i + 2]) - (b[i] + b[i + 1] + b[i + 2]);
        changes.darker += difference < -6 ? 1 : 0;
        changes.lighter += difference > 6 ? 1 : 0;
    }
    return changes;
}

TEST_F(RenderFixture, TheSunShadowsWhatIsNearTheCameraAndLeavesTheFarCityAsItIs) {
    engine::GameObject& cameraObject = engine.createObject("camera");
    cameraObject.transform().setPosition({0, 12, -6});
    cameraObject.addComponent<engine::Camera>().isMain = true;
    struct Case {
        const char* name;
        float distance; // of a 6 m box standing on a ground plane of its own, ahead of the camera
        bool shadowShows;
    };
    const Case cases[] = {
        {"just ahead", 6.0f, true},
        {"well within the shadow's reach", 20.0f, true},
        {"far beyond it", 260.0f, false},
    };
    for (const Case& c : cases) {
        engine::GameObject& ground = engine.createObject("ground");
        ground.transform().setPosition({0, 0, c.distance});
        ground.transform().setLocalScale(glm::vec3(3.0f));
        ground.addComponent<engine::MeshRenderer>().shape = engine::MeshShape::Plane;
        engine::GameObject& caster = engine.createObject("caster");
        caster.transform().setPosition({0, 3, c.distance});
        caster.transform().setLocalScale({3, 6, 3});
        caster.addComponent<engine::MeshRenderer>();
        cameraObject.transform().lookAt({0, 0, c.distance});
        engine.runFrame(1.0 / 60.0);
        engine::render::SceneRenderer renderer(window->native());
        const BrightnessChanges changes =
            brightnessChanges(frameWith(renderer, true), frameWith(renderer, false));
        if (c.shadowShows) {
            EXPECT_GT(changes.darker, 40) << c.name << ": the box's shadow on the ground";
        } else {
            EXPECT_EQ(changes.darker, 0) << c.name;
        }
        EXPECT_EQ(changes.lighter, 0) << c.name;
        engine.destroy(ground);
        engine.destroy(caster);
        engine.runFrame(1.0 / 60.0);
    }
}

TEST_F(RenderFixture, AMovingMeshWhoseShadowCannotReachTheViewIsLeftOutOfTheShadowPass) {
    engine::GameObject& cameraObject = engine.createObject("camera");
    cameraObject.transform().setPosition({0, 12, -6});
    cameraObject.addComponent<engine::Camera>().isMain = true;
    cameraObject.transform().lookAt({0, 0, 20});
    engine::GameObject& ground = engine.createObject("ground");
    ground.transform().setLocalScale(glm::vec3(40.0f));
    ground.addComponent<engine::MeshRenderer>().shape = engine::MeshShape::Plane;
    // Still boxes far apart stretch the city's shadow map, and with it the view's window of it, well
    // past the view's sides.
    for (const float x : {-150.0f, 150.0f}) {
        addBox({x, 0.5f, 20.0f}, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    }
    engine::GameObject& mover = engine.createObject("mover");
    mover.addComponent<engine::MeshRenderer>();
    engine::render::SceneRenderer renderer(window->native());
    renderer.setFeatures({});
    // The triangles of a frame while the box keeps moving about `at`.
    const auto trianglesWith = [&](glm::vec3 at) {
        long long triangles = 0;
        for (int frame = 0; frame < 4; ++frame) {
            mover.transform().setPosition(at + glm::vec3(0.0f, 0.0f, 0.01f * static_cast<float>(frame % 2)));
            engine.runFrame(1.0 / 60.0);
            triangles = renderer.render(engine, kWidth, kHeight).triangles;
        }
        return triangles;
    };
    const long long without = trianglesWith({0, 0.5f, -900});
    // Beside the view, its shadow falls away from it.
    EXPECT_EQ(trianglesWith({-30, 0.5f, 12}), without);
    EXPECT_GT(trianglesWith({0, 0.5f, 12}), without) << "in view";
}

// Of the shadow a box casts on the ground seen from `eye`, the pixels at its edge for each in full shadow:
// the wider the edge fades, the more. `moving`: the box was just moved, so it is drawn as moving.
float shadowEdgeShare(RenderFixture& test, engine::render::SceneRenderer& renderer, glm::vec3 eye,
                      bool moving) {
    engine::Engine& engine = test.engine;
    engine::GameObject* camera = engine.findObject("camera");
    if (!camera) {
        camera = &engine.createObject("camera");
        camera->addComponent<engine::Camera>().isMain = true;
    }
    camera->transform().setPosition(eye);
    camera->transform().lookAt({0, 0, 0});
    engine::GameObject& ground = engine.createObject("ground");
    ground.transform().setLocalScale(glm::vec3(3.0f));
    ground.addComponent<engine::MeshRenderer>().shape = engine::MeshShape::Plane;
    engine::GameObject& caster = engine.createObject("caster");
    caster.transform().setPosition({0, 2, 0});
    caster.transform().setLocalScale({2, 4, 2});
    caster.addComponent<engine::MeshRenderer>();
    engine.runFrame(1.0 / 60.0);
    if (moving) {
        // Seen standing first, then moved: it leaves the still city for the moving meshes.
        test.frameWith(renderer, true);
        caster.transform().setPosition({0.01f, 2, 0});
    }
    const std::vector<unsigned char> shaded = test.frameWith(renderer, true);
    const std::vector<unsigned char> plain = test.frameWith(renderer, false);
    engine.destroy(ground);
    engine.destroy(caster);
    engine.runFrame(1.0 / 60.0);
    // How much of the full darkening each pixel of the ground shows: 0 lit, 1 in full shadow.
    std::vector<float> darkening(shaded.size() / 4, 0.0f);
    float deepest = 0.0f;
    for (std::size_t i = 0; i < darkening.size(); ++i) {
        const int lit = plain[i * 4] + plain[i * 4 + 1] + plain[i * 4 + 2];
        const int seen = shaded[i * 4] + shaded[i * 4 + 1] + shaded[i * 4 + 2];
        darkening[i] = static_cast<float>(std::max(0, lit - seen));
        deepest = std::max(deepest, darkening[i]);
    }
    int umbra = 0;
    int penumbra = 0;
    for (float& d : darkening) {
        d /= std::max(deepest, 1.0f);
        umbra += d >= 0.9f ? 1 : 0;
        penumbra += d > 0.1f && d < 0.9f ? 1 : 0;
    }
    // A shadow too faint or too small to judge its edge by gives none.
    return deepest > 30.0f && umbra > 100 ? static_cast<float>(penumbra) / static_cast<float>(umbra) : 0.0f;
}

// A shadow's edge fades over more than a pixel or two wherever a shadow-map texel would show as a step:
// a moving caster's at any distance, a still caster's in a close view, as wide as a moving one's there.
// The lookups are filtered over several texels, so the edge never steps from texel to texel.
TEST_F(RenderFixture, AShadowsEdgeFadesInsteadOfStepping) {
    engine::render::SceneRenderer renderer(window->native());
    const glm::vec3 far(0, 14, -4);
    const glm::vec3 close(0, 9, -3);
    // Measured in the far view: 0.13 with one filtered lookup, 0.26 with the four.
    EXPECT_GT(shadowEdgeShare(*this, renderer, far, true), 0.22f) << "a moving caster";
    const float closeStill = shadowEdgeShare(*this, renderer, close, false);
    const float closeMoving = shadowEdgeShare(*this, renderer, close, true);
    // The same view's still caster the same: 0.16 with one lookup, 0.32 with the four.
    EXPECT_GT(closeMoving, 0.22f) << "a moving caster seen close";
    EXPECT_NEAR(closeStill, closeMoving, 0.1f * closeMoving) << "a still caster seen close";
}

// The still city's walls are darker at their foot, where less of the sky reaches them, over their first
// metre or so: a box that stands on a ground surface, not one above it or with no ground under it.
TEST_F(RenderFixture, AWallOnTheGroundIsDarkerAtItsFoot) {
    engine::GameObject& cameraObject = engine.createObject("camera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.isMain = true;
    engine::render::SceneRenderer renderer(window->native());
    const struct {
        const char* name;
        float bottom; // metres above the ground
        bool ground;
        bool darkerFoot;
    } cases[] = {
        {"on the ground", 0.0f, true, true},
        {"in the air", 2.0f, true, false},
        {"with no ground under it", 0.0f, false, false},
    };
    for (const auto& c : cases) {
        engine::GameObject& wall = engine.createObject("wall");
        wall.transform().setPosition({0, c.bottom + 3.0f, 0});
        wall.transform().setLocalScale({6, 6, 2});
        wall.addComponent<engine::MeshRenderer>().material =
            std::make_shared<engine::Material>(engine::Material{"c", glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)});
        engine::GameObject* ground = nullptr;
        if (c.ground) {
            ground = &engine.createObject("ground");
            ground->transform().setLocalScale(glm::vec3(3.0f));
            ground->addComponent<engine::MeshRenderer>().shape = engine::MeshShape::Plane;
        }
        cameraObject.transform().setPosition({0, c.bottom + 3.0f, -10});
        cameraObject.transform().lookAt({0, c.bottom + 3.0f, 0});
        engine.runFrame(1.0 / 60.0);
        const std::vector<unsigned char> pixels = frameWith(renderer, false);
        // The brightness of the wall's face toward the camera at `up` metres above its bottom.
        const auto brightnessAt = [&](float up) {
            const glm::vec4 clip =
                camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(0.0f, c.bottom + up, -1.0f, 1.0f);
            const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
            const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kHeight);
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            return pixels[at] + pixels[at + 1] + pixels[at + 2];
        };
        const int foot = brightnessAt(0.05f);
        const int face = brightnessAt(3.0f);
        if (c.darkerFoot) {
            EXPECT_LT(foot, face - 40) << c.name;
            EXPECT_EQ(brightnessAt(1.5f), face) << c.name << ": the darkening ends within the foot";
        } else {
            EXPECT_NEAR(foot, face, 3) << c.name;
        }
        engine.destroy(wall);
        if (ground) {
            engine.destroy(*ground);
        }
        engine.runFrame(1.0 / 60.0);
    }
}

TEST_F(RenderFixture, AFacadesRoofIsItsWallsColourDarkenedAndItsWallsCarryTheWindows) {
    engine::GameObject& cameraObject = engine.createObject("camera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.isMain = true;
    cameraObject.transform().setPosition({0, 24, -14});
    cameraObject.transform().lookAt({0, 3, 0});
    const glm::vec4 wall(0.7f, 0.6f, 0.5f, 1.0f);
    // A building with the facade's pattern beside a plain box in the colour its roof had always been.
    const auto building = [&](float x, std::shared_ptr<engine::Material> material) {
        engine::GameObject& box = engine.createObject("building");
        box.transform().setPosition({x, 4, 0});
        box.transform().setLocalScale({7, 8, 7});
        box.addComponent<engine::MeshRenderer>().material = std::move(material);
    };
    auto facade = std::make_shared<engine::Material>(engine::Material{"facade", wall});
    facade->pattern = engine::SurfacePattern::Facade;
    building(-4.5f, facade);
    building(4.5f, std::make_shared<engine::Material>(
                       engine::Material{"plain", glm::vec4(glm::vec3(wall) * 0.8f, 1.0f)}));
    engine::render::SceneRenderer renderer(window->native());
    std::vector<unsigned char> pixels;
    // Both settle into their chunk, where the facade gets its windows.
    for (int frame = 0; frame <= engine::render::SceneMeshes::kFramesToSettle; ++frame) {
        engine.runFrame(1.0 / 60.0);
        pixels = frameWith(renderer, false);
    }
    const auto colourAt = [&](glm::vec3 point) {
        const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(point, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kHeight);
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return glm::ivec3(pixels[at], pixels[at + 1], pixels[at + 2]);
    };
    const glm::ivec3 roof = colourAt({-4.5f, 8, 0});
    const glm::ivec3 plainRoof = colourAt({4.5f, 8, 0});
    EXPECT_LE(glm::compMax(glm::abs(roof - plainRoof)), 1)
        << glm::to_string(roof) << " against " << glm::to_string(plainRoof);
    // Along a row of the facade's front, the panes and the wall between them differ.
    std::set<int> front;
    for (float x = -7.5f; x <= -1.5f; x += 0.25f) {
        const glm::ivec3 colour = colourAt({x, 4.96f, -3.55f});
        front.insert(colour.r + colour.g + colour.b);
    }
    EXPECT_GT(*front.rbegin() - *front.begin(), 30) << "no windows on the facade's wall";
}

// Opaque panels are drawn before the blended rest, yet the picture keeps the UI's order: what an opaque
// panel covers is hidden, what comes after it blends over it.
TEST_F(RenderFixture, AnOpaquePanelHidesTheUiBeforeItAndShowsThroughWhatComesAfter) {
    buildSmallScene(*this);
    engine::GameObject& canvas = engine.createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    // In screen pixels; the canvas lays out 1080 units over the screen's 180 rows.
    const auto panel = [&](const char* name, float x, glm::vec2 size, glm::vec4 colour) {
        constexpr float kUnitsAPixel = 1080.0f / kHeight;
        engine::GameObject& object = engine.createObject(name, &canvas);
        auto& rect = object.addComponent<engine::RectTransform>();
        rect.setSizeDelta(size * kUnitsAPixel);
        rect.setAnchoredPosition({x * kUnitsAPixel, 0.0f});
        object.addComponent<engine::Image>().color = colour;
    };
    panel("before", -60.0f, {160, 100}, {1.0f, 0.0f, 0.0f, 0.5f});
    panel("opaque", 0.0f, {120, 80}, {0.0f, 1.0f, 0.0f, 1.0f});
    panel("after", 60.0f, {160, 100}, {0.0f, 0.0f, 1.0f, 0.5f});
    engine.runFrame(1.0 / 60.0);
    engine::render::SceneRenderer renderer(window->native());
    renderer.render(engine, kWidth, kHeight);
    const auto pixel = [](int x) {
        std::array<unsigned char, 4> rgba{};
        glReadPixels(x, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return glm::ivec3(rgba[0], rgba[1], rgba[2]);
    };
    const auto near = [](glm::ivec3 a, glm::ivec3 b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(3)));
    };
    // Screen columns: the opaque panel alone over the earlier one, then under the later one.
    EXPECT_TRUE(near(pixel(120), {0, 255, 0})) << glm::to_string(pixel(120));
    EXPECT_TRUE(near(pixel(200), {0, 128, 128})) << glm::to_string(pixel(200));
    const glm::ivec3 beforeAlone = pixel(60);
    EXPECT_GT(beforeAlone.r, beforeAlone.g + 40) << glm::to_string(beforeAlone);
}

TEST_F(RenderFixture, WithoutACameraOnlyTheSkyIsDrawn) {
    addBox({0, 0, 0}, {1, 0, 0, 1});
    engine::render::SceneRenderer renderer(window->native());
    renderer.render(engine, kWidth, kHeight);
    EXPECT_EQ(coloursInFrame().size(), 1u);
}

} // namespace
