// The HUD for the device in hand: the touch controls show for touch and hide for keys and a controller
// (the setting can fix them on or off, and the menu's settings switch it), and the key hint shows in
// the first flights only, never to a player on the touch screen.
#include "content/first_flights_hint.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/input/input_system.hpp"
#include "game/data.hpp"
#include "game/on_screen_controls.hpp"
#include "game/ui_manager.hpp"
#include "menu/weapon_selection.hpp"
#include "scene_fixture.hpp"

#include <functional>

namespace test {
namespace {

// Input enters through the feed as device events. Each helper sends a press and its release, or a
// push and its return to zero, before running one frame, so nothing stays held for the next step.
class DeviceHudTest : public ContentSceneTest {
public:
    void loadCity() {
        // The value 1 marks this as a later visit, and it is set before the load that reads it.
        Data::IsFirstTimeInGame(1);
        load("Gameplay");
        ui = &only<UIManager>();
        runSeconds(2.0);
        // Ignore the briefing of whichever kind: the HUD, flying freely.
        for (const auto& briefing : {ui->wrongParkingMessage, ui->trafficSignalMessage, ui->garbageMessage,
                                     ui->fakePlateMessage, ui->thiefChaseMessage}) {
            briefing->setActive(false);
        }
        // The panel is switched on by hand because the briefing was closed without its button. The
        // frame after it lets the touch controls settle for the current device.
        ui->gameplayPanel->setActive(true);
        runFrames(1);
    }
    engine::InputFeed& feed() { return engine.system<engine::InputFeed>(); }
    void touch(int pointer) {
        // The pointer number is what tells a finger from the mouse. Both events use the same
        // point, so this is a tap without a drag.
        feed().take(engine::PointerInput{engine::PointerPhase::Down, pointer, {5.0f, 500.0f}});
        feed().take(engine::PointerInput{engine::PointerPhase::Up, pointer, {5.0f, 500.0f}});
        runFrames(1);
    }
    void key() {
        feed().take(engine::KeyChange{engine::Key::W, true});
        feed().take(engine::KeyChange{engine::Key::W, false});
        runFrames(1);
    }
    void pad() {
        feed().take(engine::ControllerButtonChange{engine::ControllerButton::A, true});
        feed().take(engine::ControllerButtonChange{engine::ControllerButton::A, false});
        runFrames(1);
    }
    void stick(float value) {
        // The stick is back at zero before the frame runs, so the push has to be noticed when its
        // event arrives and not from the stick's position at the end of the frame.
        feed().take(engine::ControllerAxisChange{engine::ControllerAxis::LeftStickX, value});
        feed().take(engine::ControllerAxisChange{engine::ControllerAxis::LeftStickX, 0.0f});
        runFrames(1);
    }
    // Every touch control of the HUD shows (true) or hides (false) as one.
    std::vector<bool> touchControlsShown() const {
        std::vector<bool> shown;
        for (const char* name :
             {"MovementJoystick", "RotationJoystick", "ClimbButton", "DescendButton", "ControlsDisplay"}) {
            engine::GameObject* control = ui->gameplayPanel->findChild(name);
            EXPECT_NE(control, nullptr) << name;
            // A control that is not found is recorded as hidden after its failed check, so the
            // loop goes on to the other names without using a null pointer.
            shown.push_back(control && control->activeSelf());
        }
        return shown;
    }
    // The length has to match the number of names in touchControlsShown, or the two vectors
    // compare unequal whatever the controls do.
    static std::vector<bool> all(bool shown) { return std::vector<bool>(5, shown); }

    UIManager* ui = nullptr;
};

class TouchControlsTest : public DeviceHudTest, public ::testing::WithParamInterface<OnScreenControlsMode> {};

TEST_P(TouchControlsTest, FollowTheDeviceInHandUnlessTheSettingFixesThem) {
    struct Step {
        const char* what;
        std::function<void(DeviceHudTest&)> act;
        bool shownInAuto;
    };
    // The steps build on each other and their order matters. The mouse step expects true because
    // the finger before it left the controls shown. The stick at 0.2 keeps that state and at 0.9
    // changes it, so the threshold lies between the two.
    const Step steps[] = {
        {"nothing pressed yet", [](DeviceHudTest&) {}, false},
        {"a finger", [](DeviceHudTest& t) { t.touch(1); }, true},
        {"a key", [](DeviceHudTest& t) { t.key(); }, false},
        {"another finger", [](DeviceHudTest& t) { t.touch(7); }, true},
        {"the mouse changes nothing", [](DeviceHudTest& t) { t.touch(engine::kMousePointer); }, true},
        {"a controller button", [](DeviceHudTest& t) { t.pad(); }, false},
        {"a finger again", [](DeviceHudTest& t) { t.touch(2); }, true},
        {"a stick's drift changes nothing", [](DeviceHudTest& t) { t.stick(0.2f); }, true},
        {"a stick pushed", [](DeviceHudTest& t) { t.stick(0.9f); }, false},
    };
    const OnScreenControlsMode mode = GetParam();
    // The mode is saved before the city loads, so it already holds at the first step, where
    // nothing has been pressed.
    engine::prefs::active().setInt(OnScreenControls::kSettingKey, static_cast<int>(mode));
    loadCity();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        // A fixed mode overrides the step's own answer: after "a key" Auto expects false, while On
        // still expects true.
        const bool expected = mode == OnScreenControlsMode::On    ? true
                              : mode == OnScreenControlsMode::Off ? false
                                                                  : step.shownInAuto;
        EXPECT_EQ(touchControlsShown(), all(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TouchControlsTest,
                         ::testing::Values(OnScreenControlsMode::Auto, OnScreenControlsMode::On,
                                           OnScreenControlsMode::Off),
                         [](const ::testing::TestParamInfo<OnScreenControlsMode>& info) {
                             // The mode's name becomes the end of the test's name, so it may hold
                             // only letters, digits and underscores and has to differ for each
                             // mode.
                             return OnScreenControls::modeName(info.param);
                         });

TEST_F(DeviceHudTest, TheSettingsRowCyclesAutoOnOffAndSavesIt) {
    load("MainMenu");
    runSeconds(0.5);
    WeaponSelection& menu = only<WeaponSelection>();
    menu.settingPanel->setActive(true);
    runSeconds(0.5);
    engine::GameObject* row = menu.settingPanel->findChild("SettingPanelCard/OnScreenControlsButton");
    ASSERT_NE(row, nullptr);
    const engine::Text* label = row->findChild("Label")->getComponent<engine::Text>();
    EXPECT_EQ(label->text, "On-screen controls: Auto");
    // Each tap moves one step from the initial Auto, and the third wraps from 2 back to 0.
    const std::pair<int, const char*> expected[] = {{1, "On"}, {2, "Off"}, {0, "Auto"}};
    for (const auto& [saved, shown] : expected) {
        tap(*row);
        // The fallback of -1 is none of the saved values, so a setting that was not written cannot
        // pass for Auto, which is 0.
        EXPECT_EQ(engine::prefs::active().getInt(OnScreenControls::kSettingKey, -1), saved);
        EXPECT_EQ(label->text, std::string("On-screen controls: ") + shown);
    }
    // Progress keys of the game are untouched by it.
    EXPECT_EQ(engine::prefs::active().getInt("Coins", 0), 0);
}

TEST_F(DeviceHudTest, TheKeyHintShowsInTheFirstThreeFlightsOnly) {
    // Five visits run past the limit, so both the change from shown to hidden and the hidden state
    // afterwards are covered.
    for (int flight = 0; flight < 5; ++flight) {
        SCOPED_TRACE(flight);
        loadCity();
        engine::GameObject* hint = ui->gameplayPanel->findChild("ControlsHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->activeSelf(), flight < content::FirstFlightsHint::kHintedFlights);
        runSeconds(1.5);
        // The saved count rises by one per visit and then stops at the limit. After the first
        // visit it is 1, and the fifth visit leaves it at kHintedFlights instead of 5.
        EXPECT_EQ(engine::prefs::active().getInt(content::FirstFlightsHint::kFlightsKey, 0),
                  std::min(flight + 1, content::FirstFlightsHint::kHintedFlights));
    }
}

TEST_F(DeviceHudTest, TheKeyHintHidesFromATouchAndComesBackWithAKey) {
    loadCity();
    engine::GameObject* hint = ui->gameplayPanel->findChild("ControlsHint");
    ASSERT_NE(hint, nullptr);
    // The hint is visible before any input, so no key press is needed to bring it up on a first
    // flight.
    EXPECT_TRUE(hint->activeSelf());
    touch(3);
    EXPECT_FALSE(hint->activeSelf());
    key();
    EXPECT_TRUE(hint->activeSelf());
}

} // namespace
} // namespace test
