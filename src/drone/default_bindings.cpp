/*
 * Keeps the eight flight keys and the bug-report key as saved settings and turns the flight keys
 * into bindings on an input action map. The tables, the key array and the returned DroneActions
 * share one order: action i owns slots 2i (negative) and 2i+1 (positive), so reordering one means
 * reordering the others. Keys are stored by name, and reading starts from the defaults, so each
 * slot falls back by itself.
 */
#include "drone/default_bindings.hpp"

#include "engine/prefs/active_store.hpp"

namespace {

constexpr const char* kActionNames[] = {kPitchActionName, kRollActionName, kYawActionName,
                                        kThrottleActionName};
// These strings are the storage keys: after changing one, the player's saved choice for that slot
// is no longer found and the slot goes back to its default.
constexpr const char* kSlotKeys[kControlSlots] = {
    "Controls.Pitch.Negative",    "Controls.Pitch.Positive",    "Controls.Roll.Negative",
    "Controls.Roll.Positive",     "Controls.Yaw.Negative",      "Controls.Yaw.Positive",
    "Controls.Throttle.Negative", "Controls.Throttle.Positive",
};
constexpr const char* kBugReportKey = "Controls.BugReport";
constexpr const char* kSlotNames[kControlSlots] = {"Pitch back",    "Pitch forward", "Roll left",
                                                   "Roll right",    "Yaw left",      "Yaw right",
                                                   "Throttle down", "Throttle up"};

// Reuses an action of that name, so the references an InputManager holds still point at the action
// in the map after a rebind. The old bindings are cleared first; otherwise the former keys would
// go on working beside the new ones.
engine::InputAction& bind(engine::InputActionMap& map, const char* name, engine::Key negative,
                          engine::Key positive, engine::ControllerAxis stick) {
    engine::InputAction* action = map.findAction(name);
    if (!action) {
        action = &map.addAction(name);
    }
    action->clearBindings();
    action->addBinding(engine::KeyPairBinding{negative, positive});
    action->addBinding(engine::ControllerAxisBinding{stick, 1.0f});
    return *action;
}

} // namespace

ControlKeys defaultControlKeys() {
    using engine::Key;
    return {Key::S, Key::W, Key::A, Key::D, Key::LeftArrow, Key::RightArrow, Key::DownArrow, Key::UpArrow};
}

ControlKeys savedControlKeys() {
    ControlKeys keys = defaultControlKeys();
    for (std::size_t slot = 0; slot < kControlSlots; ++slot) {
        const std::string saved = engine::prefs::active().getString(kSlotKeys[slot], "");
        if (const auto key = engine::keyFromName(saved)) {
            keys[slot] = *key;
        }
    }
    return keys;
}

void saveControlKey(std::size_t slot, engine::Key key) {
    if (slot < kControlSlots) {
        engine::prefs::active().setString(kSlotKeys[slot], engine::keyName(key));
    }
}

// Writes the defaults out as explicit choices rather than removing the entries, so a later change
// to defaultControlKeys does not reach a player who has reset.
void resetControlKeys() {
    const ControlKeys defaults = defaultControlKeys();
    for (std::size_t slot = 0; slot < kControlSlots; ++slot) {
        saveControlKey(slot, defaults[slot]);
    }
    saveBugReportKey(kDefaultBugReportKey);
}

engine::Key savedBugReportKey() {
    return engine::keyFromName(engine::prefs::active().getString(kBugReportKey, ""))
        .value_or(kDefaultBugReportKey);
}

void saveBugReportKey(engine::Key key) {
    engine::prefs::active().setString(kBugReportKey, engine::keyName(key));
}

std::string controlSlotName(std::size_t slot) {
    return slot < kControlSlots ? kSlotNames[slot] : "";
}

std::string controlsHint(const ControlKeys& keys) {
    std::string hint;
    const char* verbs[] = {"pitch", "roll", "yaw", "throttle"};
    for (std::size_t action = 0; action < 4; ++action) {
        if (!hint.empty()) {
            hint += "  ·  ";
        }
        // Up before down for pitch and throttle, left before right for roll and yaw.
        const bool upFirst = action == 0 || action == 3;
        // Pitch reads keys[1] then keys[0], giving "W/S pitch" by default; roll reads keys[2] then
        // keys[3], giving "A/D roll".
        const engine::Key first = keys[action * 2 + (upFirst ? 1 : 0)];
        const engine::Key second = keys[action * 2 + (upFirst ? 0 : 1)];
        hint += std::string(engine::keyName(first)) + "/" + std::string(engine::keyName(second)) + " " +
                verbs[action];
    }
    return hint;
}

DroneActions droneBindings(engine::InputActionMap& map, const ControlKeys& keys) {
    using engine::ControllerAxis;
    const ControllerAxis sticks[] = {ControllerAxis::LeftStickY, ControllerAxis::LeftStickX,
                                     ControllerAxis::RightStickX, ControllerAxis::RightStickY};
    engine::Ref<engine::InputAction> actions[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // For i = 2 this binds keys[4] and keys[5], the left and right arrows by default, and
        // RightStickX to the yaw action.
        actions[i] = bind(map, kActionNames[i], keys[i * 2], keys[i * 2 + 1], sticks[i]);
    }
    return {actions[0], actions[1], actions[2], actions[3]};
}

DroneActions defaultDroneBindings(engine::InputActionMap& map) {
    return droneBindings(map, defaultControlKeys());
}
