#pragma once
// One piece of input the engine takes from outside, between frames: from the window's event pump, from
// the tools that drive the game (scripts, the autoplay), or from a recording played back. Everything
// that moves the game from outside goes through the InputFeed (input_feed.hpp) as one of these, so a
// recording of them replays the game.
#include "engine/core/object_address.hpp"
#include "engine/core/operation.hpp"
#include "engine/input/controller_axis.hpp"
#include "engine/input/controller_button.hpp"
#include "engine/input/key.hpp"
#include "engine/prefs/value.hpp"

#include <glm/glm.hpp>
#include <string>
#include <variant>

namespace engine {

struct KeyChange {
    Key key = Key::A;
    bool down = false;
    friend bool operator==(const KeyChange&, const KeyChange&) = default;
};

// Relative mouse motion in screen pixels, x right, y up.
struct MouseMotion {
    glm::vec2 pixels{0.0f};
    friend bool operator==(const MouseMotion&, const MouseMotion&) = default;
};

enum class PointerPhase { Down, Move, Up };

// Pointer ids: the mouse is 0, a finger on a touch screen one of the next kTouchPointers.
inline constexpr int kMousePointer = 0;
inline constexpr int kFirstTouchPointer = 1;
inline constexpr int kTouchPointers = 1000;
constexpr bool isTouchPointer(int pointer) {
    return pointer >= kFirstTouchPointer && pointer < kFirstTouchPointer + kTouchPointers;
}

// A UI pointer (the mouse is pointer 0, touches follow) at a point of the screen, y up from the bottom.
struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    int pointer = 0;
    glm::vec2 position{0.0f};
    friend bool operator==(const PointerInput&, const PointerInput&) = default;
};

struct ControllerAxisChange {
    ControllerAxis axis = ControllerAxis::LeftStickX;
    float value = 0.0f;
    friend bool operator==(const ControllerAxisChange&, const ControllerAxisChange&) = default;
};

struct ControllerButtonChange {
    ControllerButton button = ControllerButton::A;
    bool down = false;
    friend bool operator==(const ControllerButtonChange&, const ControllerButtonChange&) = default;
};

// The window lost (focused false) or regained the focus: onApplicationPause.
struct FocusChange {
    bool focused = true;
    friend bool operator==(const FocusChange&, const FocusChange&) = default;
};

// The screen the UI and the cameras lay out on, in pixels.
struct ScreenResize {
    int width = 1920;
    int height = 1080;
    friend bool operator==(const ScreenResize&, const ScreenResize&) = default;
};

// The window's close button.
struct QuitRequest {
    friend bool operator==(const QuitRequest&, const QuitRequest&) = default;
};

// A tool loads a scene at once.
struct SceneLoad {
    std::string scene;
    friend bool operator==(const SceneLoad&, const SceneLoad&) = default;
};

// A tool calls a component's operation, as a UI event would.
struct OperationCall {
    ComponentAddress target;
    std::string operation;
    OperationArgument argument;
    friend bool operator==(const OperationCall&, const OperationCall&) = default;
};

// A tool writes a stored preference.
struct PreferenceWrite {
    std::string key;
    prefs::Value value;
    friend bool operator==(const PreferenceWrite&, const PreferenceWrite&) = default;
};

using InputEvent =
    std::variant<KeyChange, MouseMotion, PointerInput, ControllerAxisChange, ControllerButtonChange,
                 FocusChange, ScreenResize, QuitRequest, SceneLoad, OperationCall, PreferenceWrite>;

} // namespace engine
