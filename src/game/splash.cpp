/*
 * Hands LoadTheMainMenu to invoke by name, the same name that describe registers it under.
 */
#include "game/splash.hpp"

#include "engine/core/engine.hpp"

void Splash::onStart() {
    invoke("LoadTheMainMenu", 2.0f);
}

void Splash::LoadTheMainMenu() {
    engine().loadScene("MainMenu");
}

void Splash::describe(engine::ClassBuilder& c) {
    c.operation("LoadTheMainMenu", &Splash::LoadTheMainMenu);
}
