/*
 * Loads each shipped scene without a display and checks that its controls are wired to operations
 * that exist. For every button and slider in the loaded scene, inactive ones included, the
 * bindings go through one shared helper, which looks each operation name up in the target's
 * component class. Nothing is clicked, so a pass proves the wiring and not what an operation does.
 * A last test lets the splash run out and checks which scene follows.
 */
#include "engine/core/component_class.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "scene_fixture.hpp"

#include <string>

namespace test {
namespace {

class ContentSceneBindingTest : public ContentSceneTest, public ::testing::WithParamInterface<const char*> {};

// Every bound event names a live component and an operation its class registers.
void expectBindingsResolve(const std::vector<engine::OperationBinding>& bindings, const std::string& where) {
    for (const engine::OperationBinding& binding : bindings) {
        // The lookup below dereferences the target, so a missing one has to end the helper here.
        // That leaves the rest of this list unchecked, while the caller still goes on to its next
        // event.
        ASSERT_TRUE(binding.target) << where << ": '" << binding.operation << "' has no target";
        EXPECT_NE(binding.target->componentClass().findOperation(binding.operation), nullptr)
            << where << ": " << binding.target->componentClass().name() << " has no operation '"
            << binding.operation << "'";
    }
}

TEST_P(ContentSceneBindingTest, EveryControlCallsAnExistingOperation) {
    load(GetParam());
    runFrames(3);
    int bound = 0;
    for (engine::Button* button : all<engine::Button>()) {
        const std::string where = GetParam() + std::string(" / ") + button->gameObject().name();
        expectBindingsResolve(button->onClick.bindings(), where + " click");
        expectBindingsResolve(button->onPress.bindings(), where + " press");
        expectBindingsResolve(button->onRelease.bindings(), where + " release");
        // Release bindings are checked above but left out of this count, which only guards against
        // a scene whose buttons lost their wiring and would pass with nothing to check.
        bound += static_cast<int>(button->onClick.bindings().size() + button->onPress.bindings().size());
    }
    for (engine::Slider* slider : all<engine::Slider>()) {
        expectBindingsResolve(slider->onValueChanged.bindings(),
                              GetParam() + std::string(" / ") + slider->gameObject().name());
        EXPECT_FALSE(slider->onValueChanged.bindings().empty()) << slider->gameObject().name();
    }
    if (std::string(GetParam()) != "Splash") {
        EXPECT_GT(bound, 10);
    }
    // Nothing in the scene complains about a missing piece while it starts.
    EXPECT_EQ(log.count(engine::log::Level::Error, ""), 0);
}

INSTANTIATE_TEST_SUITE_P(ContentScenes, ContentSceneBindingTest,
                         ::testing::Values("Splash", "MainMenu", "Gameplay"));

TEST_F(ContentSceneTest, TheSplashOpensTheMenu) {
    load("Splash");
    // The splash lasts two seconds; the extra 0.2 s leaves room for the scene change.
    runSeconds(2.2);
    EXPECT_EQ(engine.sceneName(), "MainMenu");
}

} // namespace
} // namespace test
