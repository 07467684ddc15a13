/*
 * Builds a small scene in code and wraps it in a fixture that starts an engine with that scene
 * already loaded. The scene builder puts the UI objects under one canvas, then points the fields
 * of a `Pad` at them, so a path that begins at `Pad` can reach the button, the overlay, the
 * caption and the levels. `describe` publishes fields and operations under string names, and the
 * button's click is bound through one of those names. The fixture keeps an in-memory preference
 * store active for as long as its engine lives.
 */
#pragma once
// A small scene for scenario tests: a UI canvas with a button, a text and an overlay that can block the
// button, a `Pad` component whose fields reach into all of them, and an InputManager.
#include "drone/input_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

#include <array>
#include <string>
#include <vector>

namespace test {

// The values skip 1, so an enumerator's number is not its position in the list: `Busy` is second
// but has the value 2.
enum class PadMode { Idle = 0, Busy = 2 };

class Pad : public engine::Component {
public:
    int count = 3;
    float speed = 1.5f;
    std::string label = "pad";
    bool armed = false;
    PadMode mode = PadMode::Busy;
    glm::vec3 offset{1.0f, 2.0f, 3.0f};
    std::array<int, 3> codes{7, 8, 9};
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> overlay; // an image over the button; inactive until a test shows it
    engine::Ref<engine::Text> caption;
    std::vector<engine::Ref<engine::GameObject>> levels;
    int presses = 0; // button clicks
    // Written by `Count` and left out of `describe`, so a test reads it through the C++ object and
    // not by a described name.
    int lastArgument = 0;

    void Arm() { armed = true; }
    void Count(int value) { lastArgument = value; }
    void Greet() { engine::log::info("Hello from the pad"); }
    // The engine's time scale stays at 0 after this returns; `Resume` sets it to 1 outright
    // instead of restoring an earlier value.
    void Pause() { engine().setTimeScale(0.0f); }
    void Resume() { engine().setTimeScale(1.0f); }

    // The strings here are the names by which a field or operation is looked up, so renaming a C++
    // member alone changes nothing for a script, while changing a string breaks whatever uses it.
    static void describe(engine::ClassBuilder& c) {
        c.field("count", &Pad::count);
        c.field("speed", &Pad::speed);
        c.field("label", &Pad::label);
        c.field("armed", &Pad::armed);
        c.field("mode", &Pad::mode);
        c.field("offset", &Pad::offset);
        c.field("codes", &Pad::codes);
        c.field("button", &Pad::button);
        c.field("overlay", &Pad::overlay);
        c.field("caption", &Pad::caption);
        c.field("levels", &Pad::levels);
        c.field("presses", &Pad::presses);
        // Computed on each read from `count`, with no member behind it: the default `count` of 3
        // reads as 6.
        c.field("twiceCount", [](const Pad& p) { return p.count * 2; });
        c.operation("Arm", &Pad::Arm);
        c.operation("Count", &Pad::Count);
        c.operation("Greet", &Pad::Greet);
        c.operation("Pause", &Pad::Pause);
        c.operation("Resume", &Pad::Resume);
        // `Click` has no member function; the lambda is the whole operation. `buildFixtureScene`
        // binds the button to this exact name, so the two strings must change together.
        c.operation<Pad>("Click", [](Pad& p) { ++p.presses; });
    }
};

// A second class that a scene may hold several of.
class Lamp : public engine::Component {
public:
    bool lit = false;

    static void describe(engine::ClassBuilder& c) { c.field("lit", &Lamp::lit); }
};

inline constexpr const char* kFixtureScene = "Fixture";

// Builds the fixture scene: canvas 1920x1080, button of 200x100 at (300, 300), overlay covering it.
inline void buildFixtureScene(engine::Engine& engine) {
    engine::GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>();
    // Both anchors sit at (0, 0), so the size delta is the full size and the position does not
    // depend on the canvas size.
    auto uiObject = [&](const std::string& name, glm::vec2 center, glm::vec2 size) -> engine::GameObject& {
        engine::GameObject& object = engine.createObject(name, &canvasObject);
        auto& rect = object.addComponent<engine::RectTransform>();
        rect.setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(center);
        return object;
    };
    engine::GameObject& buttonObject = uiObject("Button", {300.0f, 300.0f}, {200.0f, 100.0f});
    buttonObject.addComponent<engine::Image>();
    auto& button = buttonObject.addComponent<engine::Button>();
    engine::GameObject& overlay = uiObject("Overlay", {300.0f, 300.0f}, {400.0f, 400.0f});
    overlay.addComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.5f};
    // Set inactive last, so that the button starts uncovered; a test that wants it blocked
    // activates the overlay through `Pad::overlay`.
    overlay.setActive(false);
    engine::GameObject& captionObject = uiObject("Caption", {900.0f, 900.0f}, {300.0f, 80.0f});
    auto& caption = captionObject.addComponent<engine::Text>();
    caption.text = "Ready";

    engine::GameObject& padObject = engine.createObject("PadObject");
    auto& pad = padObject.addComponent<Pad>();
    pad.button = button;
    pad.overlay = overlay;
    pad.caption = caption;
    button.onClick.bind(pad, "Click");
    // Only `Level1` is active, and each level's local x equals its index, so a test can tell by
    // state and by position which element an index picked.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& level = engine.createObject("Level" + std::to_string(i), &padObject);
        level.transform().setLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        level.setActive(i == 1);
        pad.levels.emplace_back(level);
    }
    // The inner call runs first, giving the chain Overlay, Inner, Deep. Deep is therefore a tagged
    // object whose ancestor is inactive, although its own active flag is never cleared.
    engine::GameObject& deep = engine.createObject("Deep", &engine.createObject("Inner", &overlay));
    deep.setTag("Marker");

    engine.createObject("Input").addComponent<InputManager>();
}

// An engine with the fixture scene registered and loaded, and an in-memory preference store.
struct ScenarioFixture {
    // The body runs after all three members below are built. The scene must be registered before
    // it is loaded by name.
    ScenarioFixture() {
        engine.registerScene(kFixtureScene, buildFixtureScene);
        engine.registerScene("Other", [](engine::Engine& e) { e.createObject("Nothing"); });
        engine.loadSceneNow(kFixtureScene);
    }

    // Needs a loaded scene that holds a `Pad`: `front()` on an empty result is undefined
    // behaviour.
    Pad& pad() { return *engine.findComponents<Pad>().front(); }

    // Declaration order matters. The scope refers to `store`, so the store comes first, and the
    // engine comes last so that it is built with the store active and destroyed before the scope
    // and the store.
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope activeStore{store};
    engine::Engine engine;
};

} // namespace test
