/*
 * Sends presses and raycasts at small UI layouts and checks which image is hit, which button
 * events follow and what the draw list holds. Tests build buttons and images through the fixture's
 * helpers, act through ui() or click(), then compare counters or recorded calls. Later siblings
 * lie on top, so the order in which a test creates its images is part of its setup. The
 * parameterised suites run one test body over a table of named cases.
 */
#include "engine/log/log.hpp"
#include "ui_fixture.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace {

using UiHits = test::UiFixture;

// The middle of the 1920 by 1080 area that the overlay below covers.
constexpr glm::vec2 kButtonCenter{960.0f, 540.0f};

// The state of the overlay and the number of clicks the button behind it should get. The same
// number is expected for presses, as a blocked press must not reach the button either.
struct OverlayCase {
    const char* what;
    bool overlayActive;
    bool raycastTarget;
    int expectedClicks;
    // Test names stay stable: print the case by its name, not its bytes.
    friend void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.what; }
};

// Joins the UI fixture to a case parameter. GoogleTest builds the fixture anew for each case, so
// no layout carries over.
class UiOverlayBlocking : public test::UiFixture, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(UiOverlayBlocking, FullScreenOverlayDecidesWhetherTheButtonBehindItIsPressed) {
    const OverlayCase& c = GetParam();
    int clicks = 0;
    int presses = 0;
    engine::Button& button = buttonAt("button", kButtonCenter, {300.0f, 100.0f});
    button.onClick.addListener([&clicks] { ++clicks; });
    button.onPress.addListener([&presses] { ++presses; });
    // Later sibling: drawn over the button.
    engine::Image& overlay = imageAt("blink", {960.0f, 540.0f}, {1920.0f, 1080.0f});
    overlay.raycastTarget = c.raycastTarget;
    // An inactive overlay lets the press through even though it is still marked as a raycast
    // target, which is the third case.
    overlay.gameObject().setActive(c.overlayActive);

    click(kButtonCenter);
    EXPECT_EQ(clicks, c.expectedClicks);
    EXPECT_EQ(presses, c.expectedClicks);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ui, UiOverlayBlocking,
                         ::testing::Values(OverlayCase{"catching", true, true, 0},
                                           OverlayCase{"letting_through", true, false, 1},
                                           OverlayCase{"hidden_but_catching", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

// The ways to take the front image out of hit testing, one at a time, with Nothing as the control
// case.
enum class Hide { Nothing, DeactivateObject, DeactivateParent, DisableImage, RaycastOff };

// `frontHit` says whether the front image should still be hit; if not, the ray must fall through
// to the one behind it.
struct HideCase {
    const char* what;
    Hide hide;
    bool frontHit;
    // Test names stay stable: print the case by its name, not its bytes.
    friend void PrintTo(const HideCase& c, std::ostream* out) { *out << c.what; }
};

class UiHiddenImages : public test::UiFixture, public ::testing::WithParamInterface<HideCase> {};

TEST_P(UiHiddenImages, OnlyActiveEnabledRaycastTargetsAreHit) {
    const HideCase& c = GetParam();
    engine::Image& back = imageAt("back", {500.0f, 500.0f}, {400.0f, 400.0f});
    // Stands between the canvas and the front image, so that one case can hide the image through
    // its parent while the image itself stays active.
    engine::RectTransform& holder = rectAt("holder", {500.0f, 500.0f}, {400.0f, 400.0f});
    engine::Image& front = imageAt("front", {0.0f, 0.0f}, {100.0f, 100.0f}, &holder.gameObject());
    // Anchored to the middle of the holder, offset zero puts the image at (500, 500), over the
    // centre of the back image and under the tested point.
    front.gameObject().getComponent<engine::RectTransform>()->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    switch (c.hide) {
    case Hide::Nothing:
        break;
    case Hide::DeactivateObject:
        front.gameObject().setActive(false);
        break;
    case Hide::DeactivateParent:
        holder.gameObject().setActive(false);
        break;
    case Hide::DisableImage:
        front.setEnabled(false);
        break;
    case Hide::RaycastOff:
        front.raycastTarget = false;
        break;
    }
    // The back image spans 300..700 both ways and is never hidden, so a skipped front image gives
    // the back one and not null.
    EXPECT_EQ(ui().raycast({500.0f, 500.0f}), c.frontHit ? &front : &back);
    // Outside both images nothing is hit.
    EXPECT_EQ(ui().raycast({1500.0f, 900.0f}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiHiddenImages,
                         ::testing::Values(HideCase{"visible", Hide::Nothing, true},
                                           HideCase{"inactive_object", Hide::DeactivateObject, false},
                                           HideCase{"inactive_parent", Hide::DeactivateParent, false},
                                           HideCase{"disabled_image", Hide::DisableImage, false},
                                           HideCase{"raycast_off", Hide::RaycastOff, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// One finger's path: where it goes down, the points it passes and where it lifts. `moves` may be
// empty.
struct Gesture {
    glm::vec2 down;
    std::vector<glm::vec2> moves;
    glm::vec2 up;
};

// A gesture with the events expected from it. Releases are counted for the first button only, as
// no case starts on the second.
struct ClickCase {
    const char* what;
    Gesture gesture;
    int clicksA;
    int clicksB;
    int releasesA;
    // Test names stay stable: print the case by its name, not its bytes.
    friend void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.what; }
};

// With buttons of 200 by 100, the first covers 300..500 and the second 1300..1500 across, both
// 450..550 in height. The third point lies outside both.
constexpr glm::vec2 kA{400.0f, 500.0f};
constexpr glm::vec2 kB{1400.0f, 500.0f};
constexpr glm::vec2 kNowhere{960.0f, 1000.0f};

class UiClicking : public test::UiFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(UiClicking, ClickNeedsDownAndUpOnTheSameButton) {
    const ClickCase& c = GetParam();
    int clicksA = 0, clicksB = 0, releasesA = 0;
    engine::Button& a = buttonAt("a", kA, {200.0f, 100.0f});
    engine::Button& b = buttonAt("b", kB, {200.0f, 100.0f});
    a.onClick.addListener([&] { ++clicksA; });
    a.onRelease.addListener([&] { ++releasesA; });
    b.onClick.addListener([&] { ++clicksB; });

    // The same pointer number goes through down, moves and up, which makes them one gesture.
    ui().pointerDown(3, c.gesture.down);
    for (glm::vec2 move : c.gesture.moves) {
        ui().pointerMove(3, move);
    }
    ui().pointerUp(3, c.gesture.up);
    EXPECT_EQ(clicksA, c.clicksA);
    EXPECT_EQ(clicksB, c.clicksB);
    EXPECT_EQ(releasesA, c.releasesA);
    // However the gesture ends, the button must not be left held down.
    EXPECT_FALSE(a.pressed());
}

// Where the finger lifts decides the click, and where it went down decides the release: wandering
// over the other button and back still clicks, while going down outside gives neither event.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiClicking,
    ::testing::Values(ClickCase{"down_and_up_on_a", {kA, {}, kA}, 1, 0, 1},
                      // The release still reaches a, but it is no click on either button.
                      ClickCase{"down_on_a_up_on_b", {kA, {}, kB}, 0, 0, 1},
                      ClickCase{"down_outside_up_on_a", {kNowhere, {}, kA}, 0, 0, 0},
                      ClickCase{"wander_off_and_back", {kA, {kNowhere, kB}, kA}, 1, 0, 1},
                      ClickCase{"down_on_a_up_outside", {kA, {}, kNowhere}, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UiHits, PressOnAChildImageReachesTheButtonAbove) {
    int clicks = 0;
    engine::Button& button = buttonAt("button", {500.0f, 500.0f}, {300.0f, 100.0f});
    button.onClick.addListener([&clicks] { ++clicks; });
    engine::Image& icon = imageAt("icon", {0.0f, 0.0f}, {50.0f, 50.0f}, &button.gameObject());
    // Centres the icon on the button, so the press below lands on the icon.
    icon.gameObject().getComponent<engine::RectTransform>()->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    // Makes sure that the icon, not the button's own image, takes the hit; otherwise the click
    // would not show that a press passes up to the parent.
    ASSERT_EQ(ui().raycast({500.0f, 500.0f}), &icon);
    click({500.0f, 500.0f});
    EXPECT_EQ(clicks, 1);
}

// The popup's image wins while neither order is set here. Raising the first canvas to 5 then turns
// the result round, although that canvas was not made last.
TEST_F(UiHits, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    engine::Image& low = imageAt("low", {500.0f, 500.0f}, {100.0f, 100.0f});
    engine::GameObject& popupCanvas = engine.createObject("Popup");
    popupCanvas.addComponent<engine::Canvas>();
    engine::Image& high = imageAt("high", {500.0f, 500.0f}, {100.0f, 100.0f}, &popupCanvas);
    EXPECT_EQ(ui().raycast({500.0f, 500.0f}), &high);
    canvas->setSortOrder(5);
    EXPECT_EQ(ui().raycast({500.0f, 500.0f}), &low);

    // The draw list runs from back to front, so the canvas that wins the raycast comes last in it.
    std::vector<engine::UiDrawItem> items;
    ui().collectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].canvasSortOrder, 0);
    EXPECT_EQ(items[1].canvasSortOrder, 5);
}

TEST_F(UiHits, NonInteractableButtonIgnoresPressesButStillBlocks) {
    int behind = 0, front = 0;
    engine::Button& back = buttonAt("back", {500.0f, 500.0f}, {300.0f, 300.0f});
    back.onClick.addListener([&behind] { ++behind; });
    engine::Button& top = buttonAt("top", {500.0f, 500.0f}, {100.0f, 100.0f});
    top.onClick.addListener([&front] { ++front; });
    // The button still takes the hit but does not act on it. The larger button behind covers the
    // same point and would count a click if the press fell through.
    top.interactable = false;
    click({500.0f, 500.0f});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);
}

TEST_F(UiHits, HoldReleasesWhenItsButtonIsHiddenAndNoClickFollows) {
    std::vector<std::string> events;
    engine::Button& button = buttonAt("hold", {500.0f, 500.0f}, {200.0f, 200.0f});
    button.onPress.addListener([&] { events.push_back("press"); });
    button.onRelease.addListener([&] { events.push_back("release"); });
    button.onClick.addListener([&] { events.push_back("click"); });
    ui().pointerDown(1, {500.0f, 500.0f});
    EXPECT_TRUE(button.pressed());
    // The release is expected at once, within this call, since no frame is run before the check.
    button.gameObject().setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
    // Shown again under the finger, so the coming pointer-up lands on a visible button. The hold
    // ended when it was hidden, so there is neither a click nor a second release.
    button.gameObject().setActive(true);
    ui().pointerUp(1, {500.0f, 500.0f});
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(UiHits, SecondFingerOnAHeldButtonNeitherPressesNorReleasesIt) {
    int presses = 0, releases = 0;
    engine::Button& button = buttonAt("hold", {500.0f, 500.0f}, {200.0f, 200.0f});
    button.onPress.addListener([&] { ++presses; });
    button.onRelease.addListener([&] { ++releases; });
    ui().pointerDown(1, {500.0f, 500.0f});
    // Also inside the button, which spans 400..600, but the first finger already holds it.
    ui().pointerDown(2, {520.0f, 500.0f});
    ui().pointerUp(2, {520.0f, 500.0f});
    // The second finger's lift must not end the first one's hold; only pointer 1 can release the
    // button.
    EXPECT_TRUE(button.pressed());
    ui().pointerUp(1, {500.0f, 500.0f});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

// Records the calls it gets, in order. `describe` registers its methods under names, and these
// names are the strings that the tests pass to `bind`.
class Menu : public engine::Component {
public:
    std::vector<std::string> calls;
    void PlayButton() { calls.push_back("PlayButton"); }
    // Writes the argument into the record, so that a test sees the bound value as well as the
    // call.
    void SelectDrone(int number) { calls.push_back("SelectDrone " + std::to_string(number)); }
    static void describe(engine::ClassBuilder& c) {
        c.operation("PlayButton", &Menu::PlayButton);
        c.operation("SelectDrone", &Menu::SelectDrone);
    }
};

TEST_F(UiHits, BoundOperationsRunInOrderWithTheirArgumentsThenListeners) {
    Menu& menu = engine.createObject("menu").addComponent<Menu>();
    engine::Button& button = buttonAt("select", {500.0f, 500.0f}, {200.0f, 100.0f});
    // Binds the operation by name together with the argument to pass, so a click leads to
    // "SelectDrone 3" in the record.
    button.onClick.bind(menu, "SelectDrone", 3);
    button.onClick.bind(menu, "PlayButton");
    button.onClick.addListener([&menu] { menu.calls.push_back("listener"); });
    // One click runs everything attached to the event: first the bindings in the order they were
    // made, then the listener.
    click({500.0f, 500.0f});
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"SelectDrone 3", "PlayButton", "listener"}));
}

TEST_F(UiHits, BindingToADestroyedComponentIsSkippedWithAWarning) {
    engine::log::CaptureSink log;
    Menu& gone = engine.createObject("gone").addComponent<Menu>();
    Menu& kept = engine.createObject("kept").addComponent<Menu>();
    engine::Button& button = buttonAt("play", {500.0f, 500.0f}, {200.0f, 100.0f});
    button.onClick.bind(gone, "PlayButton");
    button.onClick.bind(kept, "PlayButton");
    engine.destroy(gone.gameObject());
    // Destruction takes effect at the end of a frame, so one has to run before the click. After it
    // `gone` must not be used.
    engine.runFrame(0.02);
    click({500.0f, 500.0f});
    // The dead binding comes first in the list, so this also shows that skipping it does not stop
    // the ones after it.
    EXPECT_EQ(kept.calls, (std::vector<std::string>{"PlayButton"}));
    // The warning carries the operation's name and comes once for the one click.
    EXPECT_EQ(log.count(engine::log::Level::Warning, "PlayButton"), 1);
}

TEST_F(UiHits, DrawListFollowsHierarchyOrderAndClipsTheFill) {
    engine::Image& panel = imageAt("panel", {500.0f, 500.0f}, {400.0f, 100.0f});
    engine::Image& bar = imageAt("bar", {0.0f, 0.0f}, {200.0f, 20.0f}, &panel.gameObject());
    // Centres the bar on the panel at x = 500. With a width of 200 it spans 400..600.
    bar.gameObject().getComponent<engine::RectTransform>()->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    bar.fillAmount = 0.25f;
    bar.sprite = "ScanBar";
    engine::Image& right = imageAt("right", {1000.0f, 500.0f}, {100.0f, 100.0f});
    right.fillOrigin = engine::FillOrigin::Right;
    right.fillAmount = 0.5f;
    // Disabled, so it must be missing from the list: four images give three items.
    engine::Image& hidden = imageAt("hidden", {1500.0f, 500.0f}, {100.0f, 100.0f});
    hidden.setEnabled(false);

    std::vector<engine::UiDrawItem> items;
    ui().collectDrawList(items);
    ASSERT_EQ(items.size(), 3u);
    // The bar is second: a child follows its parent and comes before the parent's next sibling,
    // the right-hand image.
    EXPECT_EQ(items[1].sprite, "ScanBar");
    // The bar spans 400..600; a quarter from the left is 400..450.
    EXPECT_NEAR(items[1].corners[0].x, 400.0f, 1e-3f);
    EXPECT_NEAR(items[1].corners[1].x, 450.0f, 1e-3f);
    EXPECT_NEAR(items[1].corners[2].x, 450.0f, 1e-3f);
    // The sprite is cut at the same fraction as the rectangle, so the visible part keeps its scale
    // and is not squeezed.
    EXPECT_NEAR(items[1].uvRight, 0.25f, 1e-6f);
    // Half from the right of 950..1050 is 1000..1050.
    EXPECT_NEAR(items[2].corners[0].x, 1000.0f, 1e-3f);
    EXPECT_NEAR(items[2].corners[1].x, 1050.0f, 1e-3f);
    // Filled from the right, the left half is cut away, so the sprite starts at its middle.
    EXPECT_NEAR(items[2].uvLeft, 0.5f, 1e-6f);
}

} // namespace
