// The UiNavigator: focus only on controls a pointer could reach, moves by direction, confirm and back
// as clicks, the HUD shortcuts (a held one holds its button), and the controller buttons' edges.
#include "engine/core/engine.hpp"
#include "engine/input/input_action_map.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/ui_navigator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/focus_scope.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_system.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The length of one test frame. The navigator's work shows after a frame, so tests run one before
// they check the focus.
constexpr double kFrame = 1.0 / 60.0;

class UiNavigatorTest : public ::testing::Test {
protected:
    // The focus frame is created hidden beside the navigator and handed over to it; from then on
    // the navigator shows, moves and hides it.
    UiNavigatorTest() {
        engine.system<engine::Screen>().setSize(1920, 1080);
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        navigator = &engine.createObject("Navigator").addComponent<engine::UiNavigator>();
        engine::GameObject& frame = engine.createObject("FocusFrame", navigator->gameObject().parent());
        frame.addComponent<engine::RectTransform>();
        navigator->focusFrame = frame.addComponent<engine::Image>();
        frame.setActive(false);
    }

    // Anchoring to one corner makes `centre` a distance from the parent's corner, with a larger y
    // higher up. Full-screen parents share the canvas's corner, so positions inside them read as
    // canvas positions. The object has no image yet and so catches no touch.
    engine::GameObject& rectAt(const std::string& name, engine::GameObject& parent, glm::vec2 centre,
                               glm::vec2 size) {
        engine::GameObject& object = engine.createObject(name, &parent);
        auto& rect = object.addComponent<engine::RectTransform>();
        rect.setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(centre);
        return object;
    }

    // A full-screen panel with a backdrop that catches touches: a modal FocusScope.
    engine::GameObject& panel(const std::string& name) {
        // A panel created later is drawn over the earlier ones, so the order of these calls
        // decides which one is on top.
        engine::GameObject& object = rectAt(name, *canvas, {960.0f, 540.0f}, {1920.0f, 1080.0f});
        object.addComponent<engine::Image>();
        object.addComponent<engine::FocusScope>();
        return object;
    }

    engine::Button& button(const std::string& name, engine::GameObject& parent, glm::vec2 centre) {
        engine::GameObject& object = rectAt(name, parent, centre, {200.0f, 80.0f});
        object.addComponent<engine::Image>();
        auto& added = object.addComponent<engine::Button>();
        // The name is captured by value: the listener runs long after the argument, often a
        // temporary string, is gone.
        added.onClick.addListener([this, name] { clicks.push_back(name); });
        added.onPress.addListener([this, name] { presses.push_back(name); });
        added.onRelease.addListener([this, name] { releases.push_back(name); });
        return added;
    }

    engine::InputSystem& input() { return engine.system<engine::InputSystem>(); }
    void frame() { engine.runFrame(kFrame); }
    // A complete tap: one frame with the key down, then one with it up. Without the second frame
    // the next tap of the same key would be no new press.
    void key(engine::Key k) {
        input().setKey(k, true);
        frame();
        input().setKey(k, false);
        frame();
    }
    // The same two-frame tap for a controller button, so that both devices go through equal steps.
    void pad(engine::ControllerButton b) {
        input().setControllerButton(b, true);
        frame();
        input().setControllerButton(b, false);
        frame();
    }
    // Gives the focus by name, with "none" for no focus, so that a failed check says where the
    // focus went.
    std::string focusedName() const {
        return navigator->focused() ? navigator->focused()->gameObject().name() : std::string("none");
    }

    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    engine::UiNavigator* navigator = nullptr;
    // Filled in event order by all buttons made through `button`, and emptied only where a test
    // clears them.
    std::vector<std::string> clicks;
    std::vector<std::string> presses;
    std::vector<std::string> releases;
};

TEST_F(UiNavigatorTest, ControllerButtonsHaveTheKeysEdges) {
    // The held state is true at once, but the down edge is checked after a frame and must be gone
    // one frame later, as for keys.
    input().setControllerButton(engine::ControllerButton::A, true);
    EXPECT_TRUE(input().controllerButton(engine::ControllerButton::A));
    frame();
    EXPECT_TRUE(input().controllerButtonDown(engine::ControllerButton::A));
    frame();
    EXPECT_FALSE(input().controllerButtonDown(engine::ControllerButton::A));
    input().setControllerButton(engine::ControllerButton::A, false);
    frame();
    EXPECT_TRUE(input().controllerButtonUp(engine::ControllerButton::A));
    EXPECT_EQ(engine::controllerButtonFromName("DPadLeft"), engine::ControllerButton::DPadLeft);
    EXPECT_EQ(engine::controllerButtonName(engine::ControllerButton::RightShoulder), "RightShoulder");
    // The lookup is case sensitive: a wrong spelling gives no button.
    EXPECT_FALSE(engine::controllerButtonFromName("dpadleft").has_value());
}

TEST_F(UiNavigatorTest, TheArrowsMoveTheFocusToTheNearestControlThatWay) {
    engine::GameObject& menu = panel("Menu");
    button("TopLeft", menu, {400.0f, 800.0f});
    button("TopRight", menu, {1400.0f, 800.0f});
    button("BottomLeft", menu, {400.0f, 300.0f});
    // Placed out of line with the others on purpose. From TopRight it is 550 down and 100 aside,
    // while BottomLeft is 500 down but 1000 aside, so moving down must weigh the sideways distance
    // too.
    button("FarRightLow", menu, {1300.0f, 250.0f});
    frame();
    // Nothing chosen as first: the top-left control.
    EXPECT_EQ(focusedName(), "TopLeft");
    EXPECT_TRUE(navigator->focusFrame->gameObject().activeInHierarchy());
    key(engine::Key::RightArrow);
    EXPECT_EQ(focusedName(), "TopRight");
    key(engine::Key::RightArrow); // nothing further right: the focus stays
    EXPECT_EQ(focusedName(), "TopRight");
    pad(engine::ControllerButton::DPadDown);
    EXPECT_EQ(focusedName(), "FarRightLow");
    key(engine::Key::LeftArrow);
    EXPECT_EQ(focusedName(), "BottomLeft");
    key(engine::Key::UpArrow);
    EXPECT_EQ(focusedName(), "TopLeft");
    // Enter and A both confirm, and each whole tap gives one click, hence two entries.
    key(engine::Key::Enter);
    pad(engine::ControllerButton::A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"TopLeft", "TopLeft"}));
}

TEST_F(UiNavigatorTest, APanelOverAnotherTakesTheFocusAndBackClicksItsBackButton) {
    engine::GameObject& lower = panel("Lower");
    engine::Button& lowerButton = button("LowerButton", lower, {960.0f, 300.0f});
    lower.getComponent<engine::FocusScope>()->first = lowerButton;
    engine::GameObject& upper = panel("Upper");
    engine::Button& yes = button("Yes", upper, {700.0f, 540.0f});
    engine::Button& no = button("No", upper, {1200.0f, 540.0f});
    // `back` names the button that Escape or B clicks, and `first` the one that gets the focus
    // when the panel opens.
    upper.getComponent<engine::FocusScope>()->back = no;
    upper.getComponent<engine::FocusScope>()->first = yes;
    frame();
    // The lower panel's button lies under the upper backdrop: a touch cannot reach it, nor the focus.
    EXPECT_EQ(focusedName(), "Yes");
    // Back works by clicking the panel's button; the panel stays up until the test hides it.
    key(engine::Key::Escape);
    EXPECT_EQ(clicks, std::vector<std::string>{"No"});
    upper.setActive(false);
    frame();
    EXPECT_EQ(focusedName(), "LowerButton");
    // Lower has no back button: Escape does nothing there.
    pad(engine::ControllerButton::B);
    EXPECT_EQ(clicks, std::vector<std::string>{"No"});
}

// Whatever takes the focused control out of reach between key presses moves the focus at the next
// frame, as a touch there would miss it: to its nearest neighbour from where it was last seen.
TEST_F(UiNavigatorTest, TheFocusLeavesAControlThatGoesOutOfReachWithNoKeyPressed) {
    // `apply` receives the focused button and its panel and makes one change with no key press, so
    // the frame after it has to notice by itself.
    struct Case {
        const char* change;
        std::function<void(engine::Button&, engine::GameObject&)> apply;
        const char* focusAfter;
    };
    // Middle is 500 away from Left and Right is 1100 away, so Middle takes over. The last case
    // first moves Left to (1300, 200): Right is then about 394 away and Middle about 525, so Right
    // wins.
    const Case cases[] = {
        {"made not interactable", [](engine::Button& b, engine::GameObject&) { b.interactable = false; },
         "Middle"},
        {"disabled", [](engine::Button& b, engine::GameObject&) { b.setEnabled(false); }, "Middle"},
        {"destroyed", [](engine::Button& b, engine::GameObject&) { b.destroy(); }, "Middle"},
        {"covered",
         [this](engine::Button&, engine::GameObject& menu) {
             // The cover spans x from 250 to 550. Middle starts at 800 and stays reachable.
             rectAt("Cover", menu, {400.0f, 540.0f}, {300.0f, 300.0f}).addComponent<engine::Image>();
         },
         "Middle"},
        {"its panel no scope any more",
         [](engine::Button&, engine::GameObject& menu) {
             // Without its scope the panel offers no control to the focus, although its buttons
             // are still there.
             menu.getComponent<engine::FocusScope>()->setEnabled(false);
         },
         "none"},
        {"moved, then made not interactable",
         [this](engine::Button& b, engine::GameObject&) {
             b.gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({1300.0f, 200.0f});
             // The navigator needs a frame to see the control at its new place before it goes out
             // of reach; otherwise the old position would decide.
             frame();
             b.interactable = false;
         },
         "Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine::GameObject& menu = panel("Menu");
        engine::Button& left = button("Left", menu, {400.0f, 540.0f});
        button("Middle", menu, {900.0f, 540.0f});
        button("Right", menu, {1500.0f, 540.0f});
        frame();
        ASSERT_EQ(focusedName(), "Left");
        // A frame in which nothing changes, so that the change below meets a settled focus and not
        // one that was just given.
        frame();
        c.apply(left, menu);
        frame();
        EXPECT_EQ(focusedName(), c.focusAfter);
        // All cases share one engine. The panel is destroyed and a frame run, so that the next
        // case starts without focus or leftover controls.
        menu.destroy();
        frame();
    }
}

// A panel opens on its first button every time; only coming back from a panel that a control opened
// (over its own panel or in its place) gives the focus back to that control.
TEST_F(UiNavigatorTest, APanelOpensOnItsFirstButtonAndOnlyComingBackRestoresItsOpener) {
    // The two flags choose how Second comes to replace Menu; the focus expected at the end depends
    // on whether a control of Menu had the focus when Second opened.
    struct Case {
        const char* story;
        bool subPanel;        // Second opens while Menu's Other button has the focus
        bool menuHides;       // and Menu hides meanwhile (Second in its place)
        const char* expected; // the focus on Menu once Second is closed
    };
    const Case cases[] = {
        {"a sub-panel over its panel", true, false, "Other"},
        {"a sub-panel in its panel's place", true, true, "Other"},
        {"the panel closed, then opened again", false, true, "First"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        engine::GameObject& menu = panel("Menu");
        engine::Button& first = button("First", menu, {960.0f, 700.0f});
        button("Other", menu, {960.0f, 300.0f});
        menu.getComponent<engine::FocusScope>()->first = first;
        frame();
        key(engine::Key::DownArrow);
        // Moving off the first button matters: with the focus on First, a restored opener and a
        // fresh opening would look the same.
        ASSERT_EQ(focusedName(), "Other");
        // Here Menu closes by itself and a frame passes with no focus at all, so Second is not
        // opened from Other and must not lead back to it.
        if (!c.subPanel) {
            menu.setActive(false);
            frame();
            EXPECT_EQ(focusedName(), "none");
        }
        engine::GameObject& second = panel("Second");
        button("SecondButton", second, {500.0f, 540.0f});
        // In the second case no frame runs between Second showing and Menu hiding. The navigator
        // sees both at once and still has to take Other as the opener.
        if (c.menuHides) {
            menu.setActive(false);
        }
        frame();
        EXPECT_EQ(focusedName(), "SecondButton");
        // Both switches happen before a single frame, so closing Second and showing Menu reach the
        // navigator as one step.
        second.setActive(false);
        menu.setActive(true);
        frame();
        EXPECT_EQ(focusedName(), c.expected);
        menu.destroy();
        second.destroy();
        frame();
    }
}

// The navigator keeps its hit test of the focused control while nothing changes; each of these changes
// elsewhere in the UI hides the control without touching it and must be seen.
TEST_F(UiNavigatorTest, TheFocusLeavesAControlHiddenByAChangeElsewhereInTheUi) {
    // Handles to one overlay on a canvas of its own, so that a case can change its object, its
    // image or its canvas alone.
    struct Cover {
        engine::GameObject& object;
        engine::Image& image;
        engine::Canvas& canvas;
    };
    struct Case {
        const char* change;
        std::function<void(Cover&)> before; // leaves the control reachable
        std::function<void(Cover&)> apply;  // hides it
    };
    // The overlay is built covering Left. `before` undoes one of the conditions for that and
    // `apply` restores it, so each case tests exactly one kind of change.
    const Case cases[] = {
        {"an overlay switched on over it", [](Cover& c) { c.object.setActive(false); },
         [](Cover& c) { c.object.setActive(true); }},
        {"an overlay's image enabled over it", [](Cover& c) { c.image.setEnabled(false); },
         [](Cover& c) { c.image.setEnabled(true); }},
        {"the overlay's canvas sorted above the panel's", [](Cover& c) { c.canvas.setSortOrder(-1); },
         [](Cover& c) { c.canvas.setSortOrder(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine::GameObject& menu = panel("Menu");
        button("Left", menu, {400.0f, 540.0f});
        button("Middle", menu, {900.0f, 540.0f});
        engine::GameObject& coverRoot = engine.createObject("CoverCanvas");
        auto& coverCanvas = coverRoot.addComponent<engine::Canvas>();
        // Order 5 puts this canvas over the panel's, whose order is left as created. The last case
        // starts from -1, underneath it.
        coverCanvas.setSortOrder(5);
        engine::GameObject& object = rectAt("Cover", coverRoot, {400.0f, 540.0f}, {300.0f, 300.0f});
        Cover cover{object, object.addComponent<engine::Image>(), coverCanvas};
        c.before(cover);
        frame();
        // The first frame gives Left the focus. The second changes nothing, so that the navigator
        // already relies on its kept hit test when the overlay appears.
        frame();
        ASSERT_EQ(focusedName(), "Left");
        c.apply(cover);
        frame();
        // The overlay reaches only from x 250 to 550, so Middle at 900 is the reachable neighbour.
        EXPECT_EQ(focusedName(), "Middle");
        menu.destroy();
        coverRoot.destroy();
        frame();
    }
}

// The pause panel: closed with the focus on RESTART, opened again later, it starts on RESUME.
TEST_F(UiNavigatorTest, APanelShownAgainStartsOnItsFirstButtonWhereverTheFocusWasLeft) {
    // The HUD has no FocusScope, so its button must not receive the focus while the panel is
    // closed.
    engine::GameObject& hud = rectAt("Hud", *canvas, {960.0f, 540.0f}, {1920.0f, 1080.0f});
    button("HudButton", hud, {1800.0f, 1000.0f});
    // Drawn under the pause panel, opened later.
    engine::GameObject& lower = panel("Lower");
    engine::Button& lowerFirst = button("LowerFirst", lower, {500.0f, 700.0f});
    button("LowerOther", lower, {500.0f, 300.0f});
    lower.getComponent<engine::FocusScope>()->first = lowerFirst;
    lower.setActive(false);
    engine::GameObject& paused = panel("Paused");
    engine::Button& resume = button("Resume", paused, {960.0f, 700.0f});
    button("Restart", paused, {1200.0f, 300.0f});
    paused.getComponent<engine::FocusScope>()->first = resume;
    paused.getComponent<engine::FocusScope>()->back = resume;
    // The first opening has no history. The next two follow a close with the focus on Restart,
    // which must not be remembered.
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        paused.setActive(true);
        frame();
        EXPECT_EQ(focusedName(), "Resume");
        key(engine::Key::DownArrow);
        EXPECT_EQ(focusedName(), "Restart");
        paused.setActive(false);
        frame();
        frame();
    }
    // A panel revealed by another's closing keeps no link to it: the closed one opens afresh.
    lower.setActive(true);
    // Both panels appear in the same frame, so no control of Lower had the focus when Paused
    // opened. Closing Paused therefore starts Lower on its first button.
    paused.setActive(true);
    frame();
    key(engine::Key::DownArrow);
    ASSERT_EQ(focusedName(), "Restart");
    paused.setActive(false);
    frame();
    EXPECT_EQ(focusedName(), "LowerFirst");
    // Moves the focus to LowerOther, which makes it the opener of the next panel and the place to
    // come back to.
    key(engine::Key::DownArrow);
    paused.setActive(true); // now opened from LowerOther
    frame();
    EXPECT_EQ(focusedName(), "Resume");
    paused.setActive(false);
    frame();
    EXPECT_EQ(focusedName(), "LowerOther");
}

TEST_F(UiNavigatorTest, WhileAPanelIsUpItsKeysReachNoActionAndAGoneNavigatorGivesThemBack) {
    // Shows that an open panel claims the navigation keys from the action maps and leaves the
    // other keys alone.
    engine::InputActionMap& map = input().addActionMap("Drone");
    engine::InputAction& throttle = map.addAction("Throttle");
    // The first key of the pair pulls the value to -1 and the second to 1, so Up gives 1 when
    // nothing blocks it.
    throttle.addBinding(engine::KeyPairBinding{engine::Key::DownArrow, engine::Key::UpArrow});
    engine::InputAction& pitch = map.addAction("Pitch");
    pitch.addBinding(engine::KeyPairBinding{engine::Key::S, engine::Key::W});
    map.enable();
    engine::GameObject& menu = panel("Menu");
    button("Only", menu, {960.0f, 540.0f});
    frame();
    input().setKey(engine::Key::UpArrow, true);
    input().setKey(engine::Key::W, true);
    frame();
    EXPECT_EQ(throttle.value(), 0.0f); // a navigation key: the panel's
    EXPECT_EQ(pitch.value(), 1.0f);    // any other key still flies
    // Both keys are let go before the navigator is destroyed, so the later press of Up is a new
    // one and not the one that was held back.
    input().setKey(engine::Key::UpArrow, false);
    input().setKey(engine::Key::W, false);
    // The claim on the keys must end with the navigator, although the panel itself is still open.
    navigator->gameObject().destroy();
    frame();
    input().setKey(engine::Key::UpArrow, true);
    EXPECT_EQ(throttle.value(), 1.0f);
}

TEST_F(UiNavigatorTest, TheHitTestStampOfAControlMovesOnlyWithWhatCanChangeItsHitTest) {
    engine::GameObject& menu = panel("Menu");
    // Siblings are drawn in creation order: this one is made before Left and lies under it, while
    // DrawnAbove is made after it and lies over it.
    engine::GameObject& below = rectAt("DrawnBelow", menu, {200.0f, 200.0f}, {50.0f, 50.0f});
    engine::Button& left = button("Left", menu, {400.0f, 540.0f});
    engine::GameObject& above = rectAt("DrawnAbove", menu, {1500.0f, 200.0f}, {50.0f, 50.0f});
    // Two frames let the focus and its frame image settle first, as placing them is a UI change
    // too.
    frame();
    frame();
    engine::UiSystem& ui = engine.system<engine::UiSystem>();
    // The stamp is only compared for equality. An unchanged one means that an earlier hit test of
    // this control still holds.
    std::uint64_t stamp = ui.hitTestStamp(left.gameObject());
    frame();
    EXPECT_EQ(ui.hitTestStamp(left.gameObject()), stamp) << "the navigator's own frame changes nothing";
    below.getComponent<engine::RectTransform>()->setAnchoredPosition({400.0f, 540.0f});
    EXPECT_EQ(ui.hitTestStamp(left.gameObject()), stamp) << "what is drawn below cannot hide it";
    // Each entry changes one thing that can affect the hit test: the screen, the control,
    // something drawn over it, its parent, or the set of canvases. DrawnAbove has no image and
    // could not block a touch, yet moving it counts: a new stamp says that the result may differ,
    // not that it does.
    const std::function<void()> changes[] = {
        [&] { engine.system<engine::Screen>().setSize(1280, 720); },
        [&] {
            left.gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({500.0f, 540.0f});
        },
        [&] {
            above.getComponent<engine::RectTransform>()->setAnchoredPosition({500.0f, 540.0f});
        },
        [&] {
            menu.getComponent<engine::RectTransform>()->setAnchoredPosition({900.0f, 500.0f});
        },
        [&] { engine.createObject("LaterCanvas").addComponent<engine::Canvas>(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        const std::uint64_t next = ui.hitTestStamp(left.gameObject());
        EXPECT_NE(next, stamp);
        // Each change is compared with the stamp just before it, so every entry has to move the
        // stamp by itself.
        stamp = next;
    }
}

TEST_F(UiNavigatorTest, ASliderTakesLeftAndRightAsItsValue) {
    engine::GameObject& settings = panel("Settings");
    engine::GameObject& track = rectAt("Volume", settings, {960.0f, 700.0f}, {500.0f, 40.0f});
    track.addComponent<engine::Image>();
    auto& slider = track.addComponent<engine::Slider>();
    slider.setRange(0.0f, 1.0f);
    slider.setValue(0.5f);
    button("Close", settings, {960.0f, 300.0f});
    frame();
    // With no `first` set, the topmost control gets the focus, and here that is the slider.
    EXPECT_EQ(focusedName(), "Volume");
    key(engine::Key::RightArrow);
    // One press moves the value by 0.1 on this range of 0 to 1: 0.5 to 0.6, then two presses left
    // bring it to 0.4. The focus does not move meanwhile.
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    pad(engine::ControllerButton::DPadLeft);
    pad(engine::ControllerButton::DPadLeft);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
    // Only left and right belong to the slider; down still moves the focus on.
    key(engine::Key::DownArrow);
    EXPECT_EQ(focusedName(), "Close");
}

TEST_F(UiNavigatorTest, ShortcutsPressTheirHudButtonsOnlyWhenNoPanelIsUp) {
    engine::GameObject& hud = rectAt("Hud", *canvas, {960.0f, 540.0f}, {1920.0f, 1080.0f});
    engine::Button& scan = button("Scan", hud, {1700.0f, 300.0f});
    engine::Button& pause = button("Pause", hud, {1800.0f, 1000.0f});
    engine::UiShortcut scanShortcut;
    scanShortcut.control = {engine::Key::Space, engine::ControllerButton::RightShoulder};
    scanShortcut.target = scan;
    // With `hold` set, the button stays pressed as long as the key is down. Pause leaves it unset.
    scanShortcut.hold = true;
    engine::UiShortcut pauseShortcut;
    pauseShortcut.control = {engine::Key::Escape, engine::ControllerButton::Start};
    pauseShortcut.target = pause;
    navigator->shortcuts = {scanShortcut, pauseShortcut};
    frame();
    EXPECT_EQ(focusedName(), "none"); // the HUD is no FocusScope: the arrows stay free to fly
    // Held, the scan button stays pressed until the key comes up.
    input().setKey(engine::Key::Space, true);
    frame();
    // The second frame comes after the key's down edge, so a button still pressed here is kept by
    // the held key and not by the edge.
    frame();
    EXPECT_TRUE(scan.pressed());
    input().setKey(engine::Key::Space, false);
    frame();
    EXPECT_FALSE(scan.pressed());
    // One press and one release for the whole hold: the frames in between must not repeat them.
    EXPECT_EQ(presses, std::vector<std::string>{"Scan"});
    EXPECT_EQ(releases, std::vector<std::string>{"Scan"});
    clicks.clear();
    presses.clear();
    // An overlay over the button takes it from the keys as from a touch.
    engine::GameObject& blink = rectAt("Blink", *canvas, {960.0f, 540.0f}, {1920.0f, 1080.0f});
    // The image makes the overlay catch touches over the whole screen. It has no FocusScope and so
    // does not count as a panel; the shortcut fails here because its button is covered.
    blink.addComponent<engine::Image>();
    key(engine::Key::Escape);
    EXPECT_TRUE(clicks.empty());
    blink.setActive(false);
    pad(engine::ControllerButton::Start);
    EXPECT_EQ(clicks, std::vector<std::string>{"Pause"});
    // With a panel up the same key is the panel's: the shortcut stays still.
    engine::GameObject& paused = panel("Paused");
    engine::Button& resume = button("Resume", paused, {960.0f, 540.0f});
    // A back button makes this a usual panel, but Space is neither confirm nor back, so its tap
    // clicks nothing in it.
    paused.getComponent<engine::FocusScope>()->back = resume;
    frame();
    key(engine::Key::Space);
    // The one entry comes from the Start tap above. Scan must not appear, although its button
    // still exists under the panel.
    EXPECT_EQ(presses, std::vector<std::string>{"Pause"});
    EXPECT_EQ(clicks, std::vector<std::string>{"Pause"});
}

TEST_F(UiNavigatorTest, TheFocusFrameSitsOverTheFocusedControlAndHidesWithoutOne) {
    engine::GameObject& menu = panel("Menu");
    engine::Button& only = button("Only", menu, {960.0f, 540.0f});
    frame();
    engine::GameObject& frameObject = navigator->focusFrame->gameObject();
    // The frame becomes a child of the focused control, so it moves along with it and is drawn
    // with its panel.
    ASSERT_EQ(frameObject.parent(), &only.gameObject());
    const engine::UiRect around = frameObject.getComponent<engine::RectTransform>()->screenRect();
    const engine::UiRect control = only.gameObject().getComponent<engine::RectTransform>()->screenRect();
    EXPECT_LT(around.min.x, control.min.x);
    EXPECT_LT(around.min.y, control.min.y);
    EXPECT_GT(around.max.x, control.max.x);
    EXPECT_GT(around.max.y, control.max.y);
    // A rectangle's centre is (min + max) / 2, so half the difference of the two sums is the
    // distance between the centres.
    const glm::vec2 offCentre = (around.min + around.max - control.min - control.max) * 0.5f;
    EXPECT_LE(std::abs(offCentre.x), 0.5f) << "pixels off the control's centre";
    EXPECT_LE(std::abs(offCentre.y), 0.5f) << "pixels off the control's centre";
    menu.setActive(false);
    frame();
    // Asks for the object's own flag: under a hidden panel the frame would be inactive in the
    // hierarchy anyway, which would prove nothing.
    EXPECT_FALSE(frameObject.activeSelf());
    // While suspended (a key is being rebound) nothing is navigated.
    menu.setActive(true);
    navigator->suspended = true;
    // The panel is open again, and this tap would click Only if the navigator were not suspended.
    key(engine::Key::Enter);
    EXPECT_TRUE(clicks.empty());
}

} // namespace
