/*
 * Builds the opening scene in one call: the object that carries the Splash component, then a
 * camera looking at a drone on a turntable, then the title and loading bar on a canvas. After that
 * the scene runs by itself, since Spin components turn the model and a tween fills the bar. The
 * bar follows the clock and does not measure any loading.
 */
#include "content/splash_scene.hpp"

#include "content/drone_designs.hpp"
#include "content/palette.hpp"
#include "content/spin.hpp"
#include "content/ui_helpers.hpp"
#include "engine/camera/camera.hpp"
#include "engine/math/math.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/splash.hpp"

namespace content {
namespace {

using namespace content::ui;

// This value is not handed to Splash, so a change to the wait has to be made in both places for
// the bar to fill on time.
constexpr float kSplashSeconds = 2.0f; // the Splash component's wait, which the loading bar fills

// The first drone of the menu, slowly turning in front of the camera with its propellers running.
void droneOnShow(engine::Engine& engine, const Palette& palette) {
    engine::GameObject& camera = engine.createObject("Main Camera");
    auto& lens = camera.addComponent<engine::Camera>();
    lens.isMain = true;
    lens.fieldOfView = 40.0f;
    const glm::vec3 eye{0.0f, 1.3f, -3.0f};
    const glm::vec3 target{0.0f, 0.45f, 0.0f};
    camera.transform().setPositionAndRotation(eye, engine::lookRotation(target - eye));

    engine::GameObject& turntable = engine.createObject("Turntable");
    turntable.transform().setPosition({0.0f, 0.2f, 0.0f});
    turntable.addComponent<Spin>().degreesPerSecond = 40.0f;
    const DroneModel model = buildDroneModel(engine, turntable, kDroneDesigns[0], palette);
    for (const auto& propeller : model.propellers) {
        // 900 degrees per second is two and a half turns a second, applied in each propeller's
        // local space.
        propeller->addComponent<Spin>().degreesPerSecond = 900.0f;
    }
}

void titleCard(engine::Engine& engine) {
    engine::GameObject& canvas = makeCanvas(engine, "SplashCanvas", 0);
    makeText(engine, canvas, "Title", "DRONE PATROL", 150.0f, kTop, {0.0f, -190.0f}, {1600.0f, 180.0f},
             kCard);
    makeText(engine, canvas, "Subtitle", "City police in the air", 54.0f, kTop, {0.0f, -320.0f},
             {1400.0f, 70.0f}, kPolice);

    engine::GameObject& track =
        makeRect(engine, canvas, "LoadingTrack", kBottom, {0.0f, 150.0f}, {720.0f, 26.0f});
    addImage(track, kCard, "Rounded");
    // The bar is centred in its track and smaller by 20 x 12 units, which leaves a rim of 10 units
    // at each end and 6 above and below.
    engine::GameObject& bar = makeRect(engine, track, "LoadingBar", kCentre, {0.0f, 0.0f}, {700.0f, 14.0f});
    engine::Image& fill = addImage(bar, kPolice);
    // The bar has to start empty, as the tween runs from the current amount to 1.
    fill.fillAmount = 0.0f;
    engine.system<engine::TweenSystem>()
        .tweenFloat(fill, &engine::Image::fillAmount, 1.0f, kSplashSeconds)
        .setEase(engine::Ease::Linear);
    makeText(engine, canvas, "Loading", "Loading...", 40.0f, kBottom, {0.0f, 205.0f}, {600.0f, 60.0f}, kCard);
}

} // namespace

void buildSplashScene(engine::Engine& engine) {
    engine.createObject("Splash").addComponent<Splash>();
    const Palette palette;
    droneOnShow(engine, palette);
    titleCard(engine);
}

} // namespace content
