#pragma once
// Keyboard keys the window reports, with the names used for rebinding ("W", "LeftArrow", "F1").
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Enter, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// "A".."Z", "Alpha0".."Alpha9", "UpArrow", "Space", "Escape", "Enter", "LeftShift", "F1", ...
std::string_view keyName(Key key);
// The key of a name (exact, case-sensitive); empty for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

} // namespace engine
