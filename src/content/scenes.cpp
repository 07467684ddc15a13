#include "content/scenes.hpp"

#include "content/splash_scene.hpp"

namespace content {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("MainMenu", [](engine::Engine&) {});
}

} // namespace content
