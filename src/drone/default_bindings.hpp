#pragma once
// The playable game's drone controls: W/S pitch, A/D roll, Left/Right arrows yaw, Up/Down arrows
// throttle, and the game controller's left stick (roll across, pitch up and down) and right stick
// (yaw across, throttle up and down), the same layout as the two on-screen joysticks.
#include "engine/core/handle.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_action_map.hpp"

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

// Gives `map` the four actions with the default bindings (an action of that name already there is
// rebound, so calling this once per scene build is safe) and returns them for InputManager's fields.
DroneActions defaultDroneBindings(engine::InputActionMap& map);
