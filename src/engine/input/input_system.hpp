#pragma once
// The input service: keyboard, mouse motion and game controller state fed by the window (or tests),
// the named axes, the cursor lock, and the input action maps. Reached through
// engine.system<InputSystem>().
//
// Edges: a key (or controller button) change fed at any time (normally between frames, by the window's event
// pump) is seen by keyDown/keyUp for the whole of the next frame to start: its onStart, every physics step,
// every onFrame and every onAfterFrame; they read false again from the frame after. key() follows every
// change at once. A press and release fed before the same frame give keyDown and keyUp in that frame
// with key() false. Mouse motion fed before a frame is that frame's "Mouse X"/"Mouse Y".
//
// Actions follow their bindings at once: feeding a key or an axis re-reads every enabled map, so
// performed and canceled run from inside setKey/setControllerAxis, before the next frame begins.
#include "engine/core/engine_system.hpp"
#include "engine/input/controller_axis.hpp"
#include "engine/input/controller_button.hpp"
#include "engine/input/input_action_map.hpp"
#include "engine/input/key.hpp"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// What the player plays with, as the last press or push says.
enum class InputDevice {
    None,       // nothing pressed yet
    Keyboard,   // a key went down
    Controller, // a controller button went down or a stick was pushed past half way
    Touch,      // a finger touched the screen (the mouse does not count)
};

enum class CursorLockMode {
    None,   // the cursor moves freely and shows
    Locked, // the window hides the cursor and keeps it at its centre, reporting relative motion
};

class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    // --- Keyboard ------------------------------------------------------------------------------
    // Repeats of the same state (key repeat) are ignored.
    void setKey(Key key, bool down);
    bool key(Key key) const;     // held now
    bool keyDown(Key key) const; // went down for this frame
    bool keyUp(Key key) const;   // went up for this frame
    // A captured key (one a panel moves its focus with) still reads above, but no action follows it:
    // capturing a held key cancels what it actuated, and one still held when the capture ends stays away
    // from the actions until it is pressed again, so the drone never jumps when a panel closes.
    void setKeyCaptured(Key key, bool captured);
    // Held, and neither captured nor waiting for its next press: what the action bindings read.
    bool keyForActions(Key key) const;

    // --- Mouse ---------------------------------------------------------------------------------
    // Relative motion in screen pixels, x right, y up; several calls before a frame add up.
    void addMouseDelta(glm::vec2 pixels);
    // Axis units per pixel of "Mouse X" and "Mouse Y"; default 0.1 (10 px = 1 unit, a degree of look).
    float mouseSensitivity() const { return mouseSensitivity_; }
    void setMouseSensitivity(float unitsPerPixel) { mouseSensitivity_ = unitsPerPixel; }

    // --- Game controller -----------------------------------------------------------------------
    // Limited to -1..1; a value that is not a number reads 0.
    void setControllerAxis(ControllerAxis axis, float value);
    float controllerAxis(ControllerAxis axis) const;
    // Buttons have the keys' edges: down and up are seen for the whole of the next frame to start.
    void setControllerButton(ControllerButton button, bool down);
    bool controllerButton(ControllerButton button) const;     // held now
    bool controllerButtonDown(ControllerButton button) const; // went down for this frame
    bool controllerButtonUp(ControllerButton button) const;   // went up for this frame

    // --- The device in hand ---------------------------------------------------------------------
    // Kept across scenes: the menu's last tap decides how the city's HUD starts.
    InputDevice lastDevice() const { return lastDevice_; }
    // The input feed reports each finger that goes down.
    void noteTouch() { lastDevice_ = InputDevice::Touch; }

    // --- Named axes ----------------------------------------------------------------------------
    // "Horizontal" (A/D, Left/Right arrows) and "Vertical" (S/W, Down/Up arrows): -1, 0 or 1 raw;
    // "Mouse X", "Mouse Y": this frame's mouse motion times mouseSensitivity(). An unknown name reads
    // 0 and is reported once.
    float axisRaw(std::string_view name) const;
    // The keyboard axes smoothed toward raw at kAxisUnitsPerSecond (axis_smoothing.hpp) in real time,
    // so they keep working while the game is paused; the mouse axes are not smoothed.
    float axis(std::string_view name);

    // --- Cursor --------------------------------------------------------------------------------
    void setCursorLockMode(CursorLockMode mode) { cursorLockMode_ = mode; }
    CursorLockMode cursorLockMode() const { return cursorLockMode_; }

    // --- Action maps ---------------------------------------------------------------------------
    // A new, disabled map.
    InputActionMap& addActionMap(std::string name);
    InputActionMap* findActionMap(std::string_view name) const;
    // Disables the map (canceling its actions) and forgets it; its memory goes at the next frame's
    // advance, so a listener may remove the map that is calling it.
    void removeActionMap(InputActionMap& map);

    void advance(const Time& time) override;

private:
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t frameNow() const;
    std::uint64_t nextFrame() const { return frameNow() + 1; }
    void refreshMaps();
    void stepSmoothing();
    void reportUnknownAxis(std::string_view name) const;

    Engine& engine_;
    std::array<bool, kKeyCount> held_{};
    std::array<std::uint64_t, kKeyCount> downFrame_;
    std::array<std::uint64_t, kKeyCount> upFrame_;
    std::array<bool, kKeyCount> captured_{};
    std::array<bool, kKeyCount> awaitingPress_{};
    glm::vec2 mouseDelta_{0.0f};
    std::uint64_t mouseFrame_ = kNever;
    float mouseSensitivity_ = 0.1f;
    std::array<float, kControllerAxisCount> controller_{};
    std::array<bool, kControllerButtonCount> buttonHeld_{};
    std::array<std::uint64_t, kControllerButtonCount> buttonDownFrame_;
    std::array<std::uint64_t, kControllerButtonCount> buttonUpFrame_;
    float smoothHorizontal_ = 0.0f;
    float smoothVertical_ = 0.0f;
    std::uint64_t smoothedFrame_ = 0;
    CursorLockMode cursorLockMode_ = CursorLockMode::None;
    InputDevice lastDevice_ = InputDevice::None;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<std::unique_ptr<InputActionMap>> retired_;
    mutable std::set<std::string, std::less<>> reportedAxes_;
};

} // namespace engine
