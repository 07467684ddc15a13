/*
 * Registers a builder under each scene name; nothing is built here. The lambdas copy what they
 * need from the options, because they run later, when the caller's object, or the default
 * temporary, may be gone.
 */
#include "content/scenes.hpp"

#include "content/gameplay_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/splash_scene.hpp"

namespace content {

void registerScenes(engine::Engine& engine, const ContentOptions& options) {
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("MainMenu",
                         [adUnits = options.adUnits, clock = options.clock](engine::Engine& built) {
                             buildMainMenuScene(built, adUnits, clock);
                         });
    engine.registerScene("Gameplay",
                         [options](engine::Engine& built) { buildGameplayScene(built, options); });
}

} // namespace content
