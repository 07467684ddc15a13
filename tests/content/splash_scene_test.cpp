// The splash is a title card for its two seconds: the game's name, a drone, and a loading bar that
// fills as the wait runs out.
#include "engine/effects/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "scene_fixture.hpp"

namespace {

struct SplashScene : test::ContentSceneTest {
    void SetUp() override { load("Splash"); }

    engine::Image& loadingBar() {
        engine::GameObject* bar = engine.findObject("LoadingBar");
        EXPECT_NE(bar, nullptr);
        return *bar->getComponent<engine::Image>();
    }
};

TEST_F(SplashScene, ShowsTheNameAndADrone) {
    bool named = false;
    for (const engine::Text* text : all<engine::Text>()) {
        named = named || text->text == "DRONE PATROL";
    }
    EXPECT_TRUE(named);
    runFrames(1);
    int drawn = 0;
    for (const engine::MeshRenderer* mesh : all<engine::MeshRenderer>()) {
        drawn += mesh->drawn() ? 1 : 0;
    }
    EXPECT_GE(drawn, 8) << "the drone's body, arms and propellers";
}

TEST_F(SplashScene, TheLoadingBarFillsOverTheWaitForTheMenu) {
    runFrames(1);
    EXPECT_LT(loadingBar().fillAmount, 0.05f);
    runSeconds(1.0);
    EXPECT_NEAR(loadingBar().fillAmount, 0.5f, 0.05f);
    runSeconds(0.9);
    EXPECT_GT(loadingBar().fillAmount, 0.9f);
    EXPECT_EQ(engine.sceneName(), "Splash");
    runSeconds(0.2);
    EXPECT_EQ(engine.sceneName(), "MainMenu");
}

} // namespace
