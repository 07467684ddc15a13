#pragma once
// The playable game's drone controls: W/S pitch, A/D roll, Left/Right arrows yaw, Up/Down arrows
// throttle by default, and the game controller's left stick (roll across, pitch forward and back) and right
// stick (yaw across, throttle up and down), the same layout as the two on-screen joysticks.
// The player may rebind the eight keys; their choice is saved under keys of our own
// ("Controls.Pitch.Negative" ...) and applies from the next scene build on.
#include "engine/core/handle.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_action_map.hpp"
#include "engine/input/key.hpp"

#include <array>
#include <string>

struct DroneActions {
    engine::Ref<engine::InputAction> pitch;
    engine::Ref<engine::InputAction> roll;
    engine::Ref<engine::InputAction> yaw;
    engine::Ref<engine::InputAction> throttle;
};

// Names of the four actions in the map.
inline constexpr const char* kPitchActionName = "Pitch";
inline constexpr const char* kRollActionName = "Roll";
inline constexpr const char* kYawActionName = "Yaw";
inline constexpr const char* kThrottleActionName = "Throttle";

// The eight rebindable keys: for each action in the order above, its negative then its positive key.
inline constexpr std::size_t kControlSlots = 8;
using ControlKeys = std::array<engine::Key, kControlSlots>;

ControlKeys defaultControlKeys();
// The saved keys; a missing or unknown saved name gives that slot's default.
ControlKeys savedControlKeys();
void saveControlKey(std::size_t slot, engine::Key key);
void resetControlKeys();

// The window's bug-report key (F8 by default), rebindable like the drone keys and saved under
// "Controls.BugReport"; the window saves the last minute of play as a recording when it goes down.
inline constexpr engine::Key kDefaultBugReportKey = engine::Key::F8;
engine::Key savedBugReportKey();
void saveBugReportKey(engine::Key key);
// "Pitch back", "Pitch forward", ... for the controls panel.
std::string controlSlotName(std::size_t slot);
// One line for the HUD, e.g. "W/S pitch · A/D roll · LeftArrow/RightArrow yaw · UpArrow/DownArrow throttle".
std::string controlsHint(const ControlKeys& keys);

// Gives `map` the four actions bound to `keys` and the sticks (an action of that name already there is
// rebound, so calling this once per scene build is safe) and returns them for InputManager's fields.
DroneActions droneBindings(engine::InputActionMap& map, const ControlKeys& keys);
// droneBindings with the default keys.
DroneActions defaultDroneBindings(engine::InputActionMap& map);
