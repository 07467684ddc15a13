// What the run hands the scenes: the build's ad unit identifiers and the developer switch.
#include "ads/ad_manager.hpp"
#include "ads/scripted_ad_network.hpp"
#include "detection/drone_properties.hpp"
#include "drone/character_control.hpp"
#include "drone/default_bindings.hpp"
#include "drone/screenshot_tool.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/character_controller.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "scene_fixture.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>
#include <string>

namespace test {
namespace {

// Each slot gets a different string, so an identifier that ends up in the wrong slot changes the
// text compared below. The test calls this once for the options and once for the expected values,
// so both sides come from the same source.
AdUnitIds buildAdUnits() {
    return {"build-interstitial", "build-rewarded", "build-banner", "build-mrec", "build-app-open"};
}

// The other options keep their defaults, so tests that pass true and false differ in this one
// switch.
content::ContentOptions developerTools(bool on) {
    content::ContentOptions options;
    options.developerTools = on;
    return options;
}

// The parameter is the name of the scene to load, so the same expectations run once against the
// menu and once against the city.
class ContentAdUnitsTest : public ContentSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ContentAdUnitsTest, TheAdManagerAsksTheNetworkWithTheBuildsAdUnits) {
    ScriptedAdNetwork network;
    // The network is declared before the scope that refers to it. Locals are destroyed in reverse
    // order, so the scope ends while the network still exists.
    AdNetworkScope installed(network);
    content::ContentOptions options;
    options.adUnits = buildAdUnits();
    // The options have to be registered before load, since the scene is built from what was
    // registered.
    content::registerScenes(engine, options);
    load(GetParam());
    runFrames(1);
    // Initialization is completed by hand between two frames: the first lets the scene start, the
    // second lets it react to the network being ready and make its requests.
    network.completeInitialization();
    runFrames(1);
    const AdUnitIds expected = buildAdUnits();
    const std::set<std::string> allowed{expected.interstitial, expected.rewarded, expected.banner,
                                        expected.mrec, expected.appOpen};
    std::set<std::string> used;
    for (const ScriptedAdNetwork::Call& call : network.calls()) {
        // Calls that carry no ad unit are skipped, because an empty identifier is not in the
        // allowed set and would fail the check.
        if (!call.adUnitId.empty()) {
            EXPECT_EQ(allowed.count(call.adUnitId), 1u) << call.what << " with " << call.adUnitId;
            // The entry joins the call and its identifier with a space, so "load Rewarded" with
            // "build-rewarded" becomes the string looked up below.
            used.insert(call.what + " " + call.adUnitId);
        }
    }
    // The loop above would also pass if the network had been asked for nothing. These four lookups
    // prove that the requests were made, each with the identifier of its own format.
    EXPECT_EQ(used.count("load Interstitial build-interstitial"), 1u);
    EXPECT_EQ(used.count("load Rewarded build-rewarded"), 1u);
    EXPECT_EQ(used.count("createView Banner TopCenter build-banner"), 1u);
    EXPECT_EQ(used.count("createView MRec TopCenter build-mrec"), 1u);
    ASSERT_TRUE(AdManager::Instance);
    // The app open identifier is compared on the manager itself, so this test needs no app open
    // request to reach the network.
    EXPECT_EQ(AdManager::Instance->AppOpenAdUnitId, expected.appOpen);
}

INSTANTIATE_TEST_SUITE_P(ContentOptions, ContentAdUnitsTest, ::testing::Values("MainMenu", "Gameplay"));

class ContentDeveloperToolsTest : public ContentSceneTest, public ::testing::WithParamInterface<bool> {
protected:
    void loadCity() {
        content::registerScenes(engine, developerTools(GetParam()));
        load("Gameplay");
        runFrames(2);
    }
};

TEST_P(ContentDeveloperToolsTest, TheToolsAreInTheCityOnlyWithTheSwitch) {
    loadCity();
    // With the switch on there has to be exactly one of each tool, so a duplicate fails as well as
    // a missing one.
    const std::size_t expected = GetParam() ? 1u : 0u;
    EXPECT_EQ(all<ScreenshotTool>().size(), expected);
    EXPECT_EQ(all<CharacterControl>().size(), expected);
    // Nothing else changes: the drone flies, and nothing complains.
    EXPECT_EQ(engine.system<engine::InputSystem>().cursorLockMode(), engine::CursorLockMode::None);
    EXPECT_EQ(log.count(engine::log::Level::Error, ""), 0);
    EXPECT_EQ(log.count(engine::log::Level::Warning, "CharacterControl"), 0);
}

TEST_P(ContentDeveloperToolsTest, TheMenuNeverHasThem) {
    // The scenes are registered here instead of through loadCity, because that helper goes on to
    // load the city.
    content::registerScenes(engine, developerTools(GetParam()));
    load("MainMenu");
    runFrames(2);
    EXPECT_TRUE(all<ScreenshotTool>().empty());
    EXPECT_TRUE(all<CharacterControl>().empty());
}

INSTANTIATE_TEST_SUITE_P(ContentOptions, ContentDeveloperToolsTest, ::testing::Bool());

class ContentDeveloperCityTest : public ContentSceneTest {
protected:
    void SetUp() override {
        content::registerScenes(engine, developerTools(true));
        load("Gameplay");
        runFrames(2);
        // The viewer's object is still inactive at this point, so this lookup has to find
        // components on inactive objects too.
        viewer = &only<CharacterControl>();
    }
    CharacterControl* viewer = nullptr;
};

TEST_F(ContentDeveloperCityTest, TheScreenshotKeysLeaveTheDroneKeysAlone) {
    const ScreenshotTool& tool = only<ScreenshotTool>();
    const ControlKeys controls = defaultControlKeys();
    for (const engine::Key key : {tool.pauseKey, tool.androidCaptureKey, tool.iosCaptureKey}) {
        EXPECT_EQ(std::count(controls.begin(), controls.end(), key), 0) << engine::keyName(key);
        EXPECT_NE(key, engine::Key::F1) << "the inspector's key";
    }
    // Rolling left saves no picture.
    engine::InputSystem& keys = engine.system<engine::InputSystem>();
    // The key is held for two frames before it is released, which gives the screenshot tool frames
    // in which it could react to it.
    keys.setKey(engine::Key::A, true);
    runFrames(2);
    keys.setKey(engine::Key::A, false);
    EXPECT_FALSE(log.contains("Screenshot saved"));
}

TEST_F(ContentDeveloperCityTest, TheViewerWaitsInactiveBelowTheDronesViews) {
    engine::GameObject& object = viewer->gameObject();
    EXPECT_FALSE(object.activeSelf());
    ASSERT_NE(object.getComponent<engine::CharacterController>(), nullptr);
    const engine::GameObject* eye = object.findChild("Camera");
    ASSERT_NE(eye, nullptr);
    const auto* view = eye->getComponent<engine::CameraView>();
    ASSERT_NE(view, nullptr);
    const GameManager& game = only<GameManager>();
    for (const auto& drone : game.myDronePropertiesScript) {
        // The comparison is strict for both views of each drone, so a viewer with the same
        // priority as a drone's view fails too.
        EXPECT_LT(view->priority, drone->firstPersonCamera->priority);
        EXPECT_LT(view->priority, drone->thirdPersonCamera->priority);
    }
}

TEST_F(ContentDeveloperCityTest, F3WalksTheViewerInAndOutOfTheScreen) {
    engine::GameObject& object = viewer->gameObject();
    engine::InputSystem& keys = engine.system<engine::InputSystem>();
    // One tap is a frame with the key down and a frame with it up. Without the second frame the
    // next tap would not be seen as a new press.
    const auto tapF3 = [&] {
        keys.setKey(engine::Key::F3, true);
        runFrames(1);
        keys.setKey(engine::Key::F3, false);
        runFrames(1);
    };
    tapF3();
    ASSERT_TRUE(object.activeSelf());
    // The thirty frames let the viewer come to rest on the ground, so that the start height and
    // the walked distance are measured from a standing position.
    runFrames(30);
    EXPECT_EQ(keys.cursorLockMode(), engine::CursorLockMode::Locked);
    EXPECT_TRUE(viewer->charController->isGrounded());
    const glm::vec3 start = object.transform().position();
    EXPECT_NEAR(start.y, 0.9f, 0.2f);
    keys.setKey(engine::Key::W, true);
    runSeconds(1.0);
    keys.setKey(engine::Key::W, false);
    const glm::vec3 end = object.transform().position();
    // Height is left out of the distance, so falling cannot pass for walking. The next check
    // covers height on its own.
    EXPECT_GT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(end.x, end.z)), 3.0f);
    EXPECT_NEAR(end.y, start.y, 0.2f);
    const engine::GameObject* eye = object.findChild("Camera");
    EXPECT_LT(
        glm::distance(engine::Camera::findMain(engine)->transform().position(), eye->transform().position()),
        0.01f)
        << "the viewer's view has the screen";

    tapF3();
    EXPECT_FALSE(object.activeSelf());
    const GameManager& game = only<GameManager>();
    // The drone is looked up by the saved index, and at throws if that index is outside the list.
    const DroneProperties& drone =
        *game.myDronePropertiesScript.at(static_cast<std::size_t>(Data::CurrentDrone()));
    EXPECT_LT(glm::distance(engine::Camera::findMain(engine)->transform().position(),
                            drone.firstPersonCamera->transform().position()),
              0.01f)
        << "the drone's view has it back";
}

} // namespace
} // namespace test
