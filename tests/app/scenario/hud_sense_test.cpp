// The geometry of the player-like pilot's sense: the pixel an edge arrow points at, and where a pixel
// meets the street.
#include "app/scenario/hud_sense.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr float kEdge = 60.0f;

float towards(glm::vec2 from, glm::vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

TEST(HudSenseArrow, GivesThePixelItPointsAtWhereAnAxisIsFree) {
    const glm::vec2 centre = kScreen * 0.5f;
    struct Case {
        const char* what;
        glm::vec2 arrowAt;
        glm::vec2 target; // the pixel the arrow was drawn for
        bool known;
    };
    const Case cases[] = {
        {"below the view, x free", {500.0f, kEdge}, {500.0f, -340.0f}, true},
        {"off the right edge, y free", {kScreen.x - kEdge, 400.0f}, {2000.0f, 400.0f}, true},
        {"off the top, x free", {900.0f, kScreen.y - kEdge}, {900.0f, 1500.0f}, true},
        {"in a corner: both pushed", {kEdge, kEdge}, {-800.0f, -900.0f}, false},
        {"straight down from the centre: along the free axis", {centre.x, kEdge}, {centre.x, -500.0f}, false},
    };
    for (const Case& c : cases) {
        const auto pixel = scenario::arrowTargetPixel(c.arrowAt, towards(centre, c.target), kScreen, kEdge);
        ASSERT_EQ(pixel.has_value(), c.known) << c.what;
        if (c.known) {
            EXPECT_NEAR(pixel->x, c.target.x, 0.05f) << c.what;
            EXPECT_NEAR(pixel->y, c.target.y, 0.05f) << c.what;
        }
    }
    // An arrow that points away from where it sits says nothing.
    EXPECT_FALSE(
        scenario::arrowTargetPixel({500.0f, kEdge}, towards(centre, {700.0f, 1000.0f}), kScreen, kEdge));
}

TEST(HudSensePixel, MeetsTheStreetWhereTheCameraSawThePoint) {
    engine::Engine engine;
    engine.system<engine::CameraViewSystem>().setScreenSize({1280, 720});
    engine::GameObject& eye = engine.createObject("eye");
    eye.transform().setPosition({5.0f, 30.0f, -40.0f});
    eye.transform().lookAt({0.0f, 0.0f, 0.0f});
    auto& camera = eye.addComponent<engine::Camera>();
    const glm::mat4 inverse = glm::inverse(camera.projectionMatrix() * camera.viewMatrix());
    for (const glm::vec3 street :
         {glm::vec3(0.0f), glm::vec3(-12.0f, 0.0f, 25.0f), glm::vec3(8.0f, 0.0f, -20.0f)}) {
        const glm::vec3 viewport = camera.worldToViewportPoint(street);
        const auto met = scenario::pointAtLevel(inverse, glm::vec2(viewport), 0.0f);
        ASSERT_TRUE(met);
        EXPECT_LT(glm::distance(*met, street), 0.01f);
    }
    // A point seen 2 m up is taken at street level: farther along the same line of sight.
    const glm::vec3 raised(0.0f, 2.0f, 0.0f);
    const auto met = scenario::pointAtLevel(inverse, glm::vec2(camera.worldToViewportPoint(raised)), 0.0f);
    ASSERT_TRUE(met);
    EXPECT_GT(glm::distance(*met, eye.transform().position()),
              glm::distance(raised, eye.transform().position()));
    // A line of sight that goes down never meets a level above the camera.
    EXPECT_FALSE(scenario::pointAtLevel(inverse, {0.5f, 0.01f}, 35.0f));
}

} // namespace
