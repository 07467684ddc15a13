#pragma once
// Game controller buttons the window reports, in the layout of an Xbox-style pad: A is the lower face
// button, B the right one; names as used for rebinding ("A", "Start", "DPadUp").
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class ControllerButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

inline constexpr std::size_t kControllerButtonCount = static_cast<std::size_t>(ControllerButton::Count);

// "A", "B", "X", "Y", "Back", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
// "DPadUp", "DPadDown", "DPadLeft", "DPadRight".
std::string_view controllerButtonName(ControllerButton button);
// The button of a name (exact, case-sensitive); empty for an unknown name.
std::optional<ControllerButton> controllerButtonFromName(std::string_view name);

} // namespace engine
