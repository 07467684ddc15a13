/*
 * Keeps the player's key and button for each action in the preferences store and builds the texts
 * that show them. Bindings are stored as the engine's names for keys and buttons and parsed back
 * on loading, over a full set of defaults. GameAction's value is the index into both kSlots and
 * ActionControls, so the enum, the slot table and the default list must keep one order.
 */
#include "drone/action_controls.hpp"

#include "engine/prefs/active_store.hpp"

namespace {

// An action's label and the store keys under which its two bindings are saved.
struct ActionSlot {
    const char* name;
    const char* keyPref;
    const char* padPref;
};

// Renaming a store key cuts off what players saved under the old one, and those controls then load
// as defaults.
constexpr ActionSlot kSlots[kGameActions] = {
    {"Scan (hold)", "Controls.Scan.Key", "Controls.Scan.Pad"},
    {"Pause", "Controls.Pause.Key", "Controls.Pause.Pad"},
    {"Camera", "Controls.Camera.Key", "Controls.Camera.Pad"},
    {"Confirm", "Controls.Confirm.Key", "Controls.Confirm.Pad"},
    {"Back", "Controls.Back.Key", "Controls.Back.Pad"},
};

std::size_t indexOf(GameAction action) {
    return static_cast<std::size_t>(action);
}

} // namespace

// Rows stand in GameAction's order. Escape serves both Pause and Back on the keyboard, while the
// controller has a button for each.
ActionControls defaultActionControls() {
    using engine::ControllerButton;
    using engine::Key;
    return {{
        {Key::Space, ControllerButton::RightShoulder},
        {Key::Escape, ControllerButton::Start},
        {Key::C, ControllerButton::Y},
        {Key::Enter, ControllerButton::A},
        {Key::Escape, ControllerButton::B},
    }};
}

ActionControls savedActionControls() {
    // Starting from the defaults means a failed lookup needs no handling. Key and button are
    // judged apart: an unknown key name keeps the default key while a valid saved button still
    // applies.
    ActionControls controls = defaultActionControls();
    const engine::prefs::Store& store = engine::prefs::active();
    for (std::size_t i = 0; i < kGameActions; ++i) {
        if (const auto key = engine::keyFromName(store.getString(kSlots[i].keyPref, ""))) {
            controls[i].key = *key;
        }
        if (const auto button = engine::controllerButtonFromName(store.getString(kSlots[i].padPref, ""))) {
            controls[i].button = *button;
        }
    }
    return controls;
}

void saveActionKey(GameAction action, engine::Key key) {
    // A value cast from outside the enum's range writes nothing instead of indexing past kSlots.
    if (indexOf(action) < kGameActions) {
        engine::prefs::active().setString(kSlots[indexOf(action)].keyPref, engine::keyName(key));
    }
}

void saveActionButton(GameAction action, engine::ControllerButton button) {
    if (indexOf(action) < kGameActions) {
        engine::prefs::active().setString(kSlots[indexOf(action)].padPref,
                                          engine::controllerButtonName(button));
    }
}

void resetActionControls() {
    // Writes the defaults into the store rather than removing the entries, so they count as saved
    // choices from then on and would outlast a change to defaultActionControls.
    const ActionControls defaults = defaultActionControls();
    for (std::size_t i = 0; i < kGameActions; ++i) {
        saveActionKey(static_cast<GameAction>(i), defaults[i].key);
        saveActionButton(static_cast<GameAction>(i), defaults[i].button);
    }
}

std::string actionName(GameAction action) {
    return indexOf(action) < kGameActions ? kSlots[indexOf(action)].name : "";
}

namespace {

// `name` turns a ControlPair into text, which lets the keyboard and controller lines share one
// layout. Confirm and Back are left out of the hint.
template <class Name> std::string hintLine(const ActionControls& controls, Name name) {
    const auto of = [&](GameAction action) { return std::string(name(controls[indexOf(action)])); };
    return of(GameAction::Scan) + " scan  ·  " + of(GameAction::Pause) + " pause  ·  " +
           of(GameAction::Camera) + " camera";
}

} // namespace

std::string actionHint(const ActionControls& controls) {
    return hintLine(controls, [](const engine::ControlPair& pair) { return engine::keyName(pair.key); });
}

std::string padHint(const ActionControls& controls) {
    return hintLine(
        controls, [](const engine::ControlPair& pair) { return engine::controllerButtonName(pair.button); });
}
