#pragma once
// Game controller axes the window reports: sticks in -1..1 (right and up positive), triggers in 0..1.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class ControllerAxis {
    LeftStickX,
    LeftStickY,
    RightStickX,
    RightStickY,
    LeftTrigger,
    RightTrigger,
    Count
};

inline constexpr std::size_t kControllerAxisCount = static_cast<std::size_t>(ControllerAxis::Count);

// "LeftStickX", "LeftStickY", "RightStickX", "RightStickY", "LeftTrigger", "RightTrigger".
std::string_view controllerAxisName(ControllerAxis axis);
std::optional<ControllerAxis> controllerAxisFromName(std::string_view name);

} // namespace engine
