#include "content/splash_scene.hpp"

#include "game/splash.hpp"

namespace content {

void buildSplashScene(engine::Engine& engine) {
    engine.createObject("Splash").addComponent<Splash>();
}

} // namespace content
