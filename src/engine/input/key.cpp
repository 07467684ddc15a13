/*
 * Maps Key values to names and back through one table whose index is the enumerator's value, so
 * the two directions agree as long as table and enum keep the same order.
 */
#include "engine/input/key.hpp"

#include <iterator>

namespace engine {
namespace {

// In the order of Key.
// clang-format off
constexpr std::string_view kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Enter", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(std::size(kKeyNames) == kKeyCount, "one name per entry, in order");

} // namespace

std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // Key::Count lands here as "None", and so does a negative value, which the cast turns into a
    // huge index. keyFromName does not know "None", so that name does not convert back.
    return index < kKeyCount ? kKeyNames[index] : std::string_view("None");
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (kKeyNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
