#pragma once
// The game's scenes loaded headless: an engine with the content's scenes, an in-memory preference
// store, a fixed seed and fixed 1/60 s frames, and a log capture.
#include "content/scenes.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

inline constexpr double kFrame = 1.0 / 60.0;

class ContentSceneTest : public ::testing::Test {
protected:
    ContentSceneTest() { content::registerScenes(engine); }

    void load(const std::string& scene) { ASSERT_TRUE(engine.loadSceneNow(scene)) << scene; }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    // A player's tap at the centre of `object`, through hit testing: whatever is drawn on top of it takes
    // the tap instead. One frame runs after it.
    void tap(const engine::GameObject& object) {
        const auto* rect = object.getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << object.name();
        const glm::vec2 centre = rect->screenRect().center();
        engine::UiSystem& ui = engine.system<engine::UiSystem>();
        ui.pointerDown(0, centre);
        ui.pointerUp(0, centre);
        runFrames(1);
    }

    // Every component of type T in the scene, inactive ones included.
    template <class T> std::vector<T*> all() const { return engine.findComponents<T>(true); }
    template <class T> T& only() const {
        const std::vector<T*> found = all<T>();
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }

    engine::log::CaptureSink log;
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope{store};
    engine::Engine engine{engine::EngineOptions{.seed = 7}};
};

} // namespace test
