#include "content/scenes.hpp"

#include "content/gameplay_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/splash_scene.hpp"

namespace content {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("MainMenu", buildMainMenuScene);
    engine.registerScene("Gameplay", buildGameplayScene);
}

} // namespace content
