/*
 * Scenes are builder functions registered under a name, and loading one runs its builder against
 * the engine. The tests check when a load takes effect, which objects survive it, what is logged,
 * and that components see the values the builder gave them.
 */
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "recorder.hpp"

#include <gtest/gtest.h>

namespace {

using test::Journal;
using test::Recorder;

TEST(Scenes, LoadAtTheEndOfTheFrameKeepsOnlyPersistentObjects) {
    // Declared before the engine so that it is still alive when the engine destroys the Recorders
    // that write to it.
    Journal journal;
    engine::Engine engine;
    engine.registerScene("One", [&](engine::Engine& e) {
        e.createObject("keeper").addComponent<Recorder>(journal, "keeper");
        e.createObject("local").addComponent<Recorder>(journal, "local");
    });
    engine.registerScene("Two", [&](engine::Engine& e) { e.createObject("two"); });
    ASSERT_TRUE(engine.loadSceneNow("One"));
    // A Ref turns false once its object is destroyed, so both can be tested after the load, where
    // a plain pointer could not.
    engine::Ref<engine::GameObject> keeper = engine.findObject("keeper");
    engine::Ref<engine::GameObject> local = engine.findObject("local");
    keeper->setPersistent();

    engine.loadScene("Two");
    // loadScene only requests the change; the old scene stays current until the frame has run.
    EXPECT_EQ(engine.sceneName(), "One");
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(engine.sceneName(), "Two");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_NE(engine.findObject("two"), nullptr);
    // The persistent keeper and the new scene's own object.
    EXPECT_EQ(engine.objectCount(), 2u);
}

TEST(Scenes, EachLoadIsLoggedAndAnUnknownSceneIsAnError) {
    engine::log::CaptureSink log;
    engine::Engine engine;
    engine.registerScene("Splash", [](engine::Engine&) {});
    EXPECT_TRUE(engine.loadSceneNow("Splash"));
    EXPECT_FALSE(engine.loadSceneNow("Nowhere"));
    EXPECT_TRUE(log.contains("Scene loaded: Splash"));
    EXPECT_EQ(log.count(engine::log::Level::Error, "Scene not found: Nowhere"), 1);
    // A failed load leaves the current scene as it was.
    EXPECT_EQ(engine.sceneName(), "Splash");
}

TEST(Scenes, BuilderFieldsAreSetBeforeCreation) {
    struct Needy : engine::Component {
        int value = 0;
        // Starts at -1 so that an onCreate that did not run differs from one that saw the default
        // 0.
        int seenAtCreate = -1;
        void onCreate() override { seenAtCreate = value; }
    };
    engine::Engine engine;
    Needy* built = nullptr;
    engine.registerScene("S", [&](engine::Engine& e) {
        built = &e.createObject("needy").addComponent<Needy>();
        // Set after addComponent has returned, yet onCreate must see 7. During a scene build,
        // creation callbacks therefore have to wait until the builder is done.
        built->value = 7;
    });
    engine.loadSceneNow("S");
    EXPECT_EQ(built->seenAtCreate, 7);
}

} // namespace
