/*
 * Steps a scene holding one Splash component through fixed 1/60 s frames and reads the name of the
 * loaded scene.
 */
#include "engine/core/engine.hpp"
#include "game/splash.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Splash, LoadsTheMainMenuAfterTwoSecondsOfGameTime) {
    engine::Engine engine;
    engine.registerScene("Splash",
                         [](engine::Engine& e) { e.createObject("Splash").addComponent<Splash>(); });
    engine.registerScene("MainMenu", [](engine::Engine&) {});
    engine.loadSceneNow("Splash");
    // 119 frames add up to 1.983 s, just short of the change.
    for (int i = 0; i < 119; ++i) {
        engine.runFrame(1.0 / 60.0);
    }
    EXPECT_EQ(engine.sceneName(), "Splash");
    engine.runFrame(1.0 / 60.0);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(engine.sceneName(), "MainMenu");
}

TEST(Splash, WaitsWhileTheGameIsPaused) {
    engine::Engine engine;
    engine.registerScene("Splash",
                         [](engine::Engine& e) { e.createObject("Splash").addComponent<Splash>(); });
    engine.registerScene("MainMenu", [](engine::Engine&) {});
    engine.loadSceneNow("Splash");
    engine.setTimeScale(0.0f);
    // 600 frames are ten seconds of unscaled time, so a splash that ignored the time scale would
    // have moved on long before.
    for (int i = 0; i < 600; ++i) {
        engine.runFrame(1.0 / 60.0);
    }
    EXPECT_EQ(engine.sceneName(), "Splash");
}

} // namespace
