/*
 * Converts controller axes to names and back through one table indexed by the enum value, so table
 * and enum must keep the same order.
 */
#include "engine/input/controller_axis.hpp"

#include <iterator>

namespace engine {
namespace {

constexpr std::string_view kAxisNames[] = {
    "LeftStickX", "LeftStickY", "RightStickX", "RightStickY", "LeftTrigger", "RightTrigger",
};
// Only the count is checked here; the order has to be kept by hand.
static_assert(std::size(kAxisNames) == kControllerAxisCount, "one name per entry, in order");

} // namespace

std::string_view controllerAxisName(ControllerAxis axis) {
    const auto index = static_cast<std::size_t>(axis);
    // A negative value turns huge in the unsigned cast, so one test covers both ends.
    return index < kControllerAxisCount ? kAxisNames[index] : std::string_view("None");
}

std::optional<ControllerAxis> controllerAxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < kControllerAxisCount; ++i) {
        if (kAxisNames[i] == name) {
            return static_cast<ControllerAxis>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
