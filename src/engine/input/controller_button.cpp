/*
 * Translates controller buttons to names and back through one table, with the enum value as index.
 * Both directions share it, so the name of a real button reads back as that same button.
 */
#include "engine/input/controller_button.hpp"

#include <iterator>

namespace engine {
namespace {

constexpr std::string_view kButtonNames[] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};
static_assert(std::size(kButtonNames) == kControllerButtonCount, "one name per entry, in order");

} // namespace

std::string_view controllerButtonName(ControllerButton button) {
    const auto index = static_cast<std::size_t>(button);
    // A value outside the table reads as "None" instead of indexing past its end.
    return index < kControllerButtonCount ? kButtonNames[index] : std::string_view("None");
}

// The match is exact, case included: "A" is found, "a" and "None" give nullopt.
std::optional<ControllerButton> controllerButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kControllerButtonCount; ++i) {
        if (kButtonNames[i] == name) {
            return static_cast<ControllerButton>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
