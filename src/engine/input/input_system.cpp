/*
 * Keeps the current state of keys, mouse and controller, and answers queries by comparing frame
 * numbers. Each change is stamped with the number of the next frame, so the edge queries need no
 * per-frame reset: they hold while the frame count equals the stamp. Changes to keys, captures and
 * controller axes also refresh the enabled action maps at once, which runs listeners inside the
 * setter. advance() steps the smoothed axes and frees the maps that were removed since the
 * previous call.
 */
#include "engine/input/input_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/axis_smoothing.hpp"
#include "engine/log/log.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// A named axis driven by the keyboard, with two interchangeable keys for each direction.
struct KeyAxis {
    std::string_view name;
    Key negative[2];
    Key positive[2];
};

constexpr KeyAxis kHorizontal{"Horizontal", {Key::A, Key::LeftArrow}, {Key::D, Key::RightArrow}};
constexpr KeyAxis kVertical{"Vertical", {Key::S, Key::DownArrow}, {Key::W, Key::UpArrow}};
constexpr std::string_view kMouseX = "Mouse X";
constexpr std::string_view kMouseY = "Mouse Y";
constexpr float kStickPushed = 0.5f; // a resting stick's drift never counts as the player's push

std::size_t indexOf(Key key) {
    return static_cast<std::size_t>(key);
}

// The key indexes fixed-size arrays, so each public key method checks it first. A negative enum
// value converts to a huge index and fails the check too.
bool validKey(Key key) {
    return indexOf(key) < kKeyCount;
}

} // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    // The stamps start at a number the frame count doesn't reach; with 0 instead, every key would
    // read as just pressed and just released in frame 0.
    downFrame_.fill(kNever);
    upFrame_.fill(kNever);
    buttonDownFrame_.fill(kNever);
    buttonUpFrame_.fill(kNever);
}

InputSystem::~InputSystem() = default;

// --- Keyboard --------------------------------------------------------------------------------------

void InputSystem::setKey(Key key, bool down) {
    if (!validKey(key)) {
        log::warning("Input ignores a key outside the key list");
        return;
    }
    const std::size_t index = indexOf(key);
    // Key repeat must stop here: stamping again would make keyDown true in later frames while the
    // key is merely held.
    if (held_[index] == down) {
        return;
    }
    held_[index] = down;
    (down ? downFrame_ : upFrame_)[index] = nextFrame();
    if (down) {
        lastDevice_ = InputDevice::Keyboard;
    } else {
        // The release ends the wait left by a capture, so the next press reaches the actions
        // again.
        awaitingPress_[index] = false;
    }
    // Comes last, since listeners run from here and may query the key, its edges' stamps or the
    // last device.
    refreshMaps();
}

void InputSystem::setKeyCaptured(Key key, bool captured) {
    if (!validKey(key)) {
        return;
    }
    const std::size_t index = indexOf(key);
    if (captured_[index] == captured) {
        return;
    }
    captured_[index] = captured;
    // A key still held when the capture ends would otherwise actuate its actions at once. It is
    // marked as waiting until setKey() sees its release.
    if (!captured && held_[index]) {
        awaitingPress_[index] = true;
    }
    refreshMaps();
}

bool InputSystem::keyForActions(Key key) const {
    if (!validKey(key)) {
        return false;
    }
    const std::size_t index = indexOf(key);
    return held_[index] && !captured_[index] && !awaitingPress_[index];
}

bool InputSystem::key(Key key) const {
    return validKey(key) && held_[indexOf(key)];
}

bool InputSystem::keyDown(Key key) const {
    // A press fed during frame 41 is stamped 42, so this is true throughout frame 42 and false
    // from 43 on, even if the key stays down.
    return validKey(key) && downFrame_[indexOf(key)] == frameNow();
}

bool InputSystem::keyUp(Key key) const {
    return validKey(key) && upFrame_[indexOf(key)] == frameNow();
}

// --- Mouse and controller --------------------------------------------------------------------------

void InputSystem::addMouseDelta(glm::vec2 pixels) {
    // A single NaN or infinity would spoil the sum for the whole frame, so such motion is dropped.
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        return;
    }
    // The first motion for a new frame starts the sum afresh. Motions of 3 and 4 pixels fed during
    // frame 7 both belong to frame 8 and add up to 7.
    if (mouseFrame_ != nextFrame()) {
        mouseFrame_ = nextFrame();
        mouseDelta_ = glm::vec2(0.0f);
    }
    mouseDelta_ += pixels;
}

void InputSystem::setControllerAxis(ControllerAxis axis, float value) {
    const auto index = static_cast<std::size_t>(axis);
    if (index >= kControllerAxisCount) {
        log::warning("Input ignores a controller axis outside the axis list");
        return;
    }
    // The finite check is needed because std::clamp lets NaN through. Infinity also becomes 0, not
    // the end of the range.
    const float limited = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    if (controller_[index] == limited) {
        return;
    }
    controller_[index] = limited;
    // Only the last device depends on this threshold; smaller deflections are still stored and
    // still reach the actions.
    if (std::abs(limited) >= kStickPushed) {
        lastDevice_ = InputDevice::Controller;
    }
    refreshMaps();
}

float InputSystem::controllerAxis(ControllerAxis axis) const {
    const auto index = static_cast<std::size_t>(axis);
    return index < kControllerAxisCount ? controller_[index] : 0.0f;
}

void InputSystem::setControllerButton(ControllerButton button, bool down) {
    const auto index = static_cast<std::size_t>(button);
    if (index >= kControllerButtonCount) {
        log::warning("Input ignores a controller button outside the button list");
        return;
    }
    if (buttonHeld_[index] == down) {
        return;
    }
    buttonHeld_[index] = down;
    (down ? buttonDownFrame_ : buttonUpFrame_)[index] = nextFrame();
    // Unlike keys and axes, a button change doesn't refresh the maps, as no binding type reads
    // buttons.
    if (down) {
        lastDevice_ = InputDevice::Controller;
    }
}

bool InputSystem::controllerButton(ControllerButton button) const {
    const auto index = static_cast<std::size_t>(button);
    return index < kControllerButtonCount && buttonHeld_[index];
}

bool InputSystem::controllerButtonDown(ControllerButton button) const {
    const auto index = static_cast<std::size_t>(button);
    return index < kControllerButtonCount && buttonDownFrame_[index] == frameNow();
}

bool InputSystem::controllerButtonUp(ControllerButton button) const {
    const auto index = static_cast<std::size_t>(button);
    return index < kControllerButtonCount && buttonUpFrame_[index] == frameNow();
}

// --- Named axes ------------------------------------------------------------------------------------

float InputSystem::axisRaw(std::string_view name) const {
    for (const KeyAxis* axis : {&kHorizontal, &kVertical}) {
        if (axis->name == name) {
            const bool positive = key(axis->positive[0]) || key(axis->positive[1]);
            const bool negative = key(axis->negative[0]) || key(axis->negative[1]);
            // Opposite keys cancel out: A with D gives 1 - 1 = 0, while A with the left arrow
            // still gives -1. It reads key(), so captured keys count here.
            return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        }
    }
    if (name == kMouseX || name == kMouseY) {
        if (mouseFrame_ != frameNow()) {
            return 0.0f;
        }
        // At the default sensitivity of 0.1, 25 pixels to the right read as 2.5; the mouse axes
        // aren't limited to -1..1.
        return (name == kMouseX ? mouseDelta_.x : mouseDelta_.y) * mouseSensitivity_;
    }
    reportUnknownAxis(name);
    return 0.0f;
}

float InputSystem::axis(std::string_view name) {
    stepSmoothing();
    if (name == kHorizontal.name) {
        return smoothHorizontal_;
    }
    if (name == kVertical.name) {
        return smoothVertical_;
    }
    return axisRaw(name);
}

void InputSystem::stepSmoothing() {
    // Once per frame, with that frame's real length: at the first read of the frame or at advance().
    const std::uint64_t frame = frameNow();
    // Further reads in the same frame return the same value, so the number of callers doesn't
    // change the speed. The stored frame starts at 0, so nothing is stepped during frame 0.
    if (frame == smoothedFrame_) {
        return;
    }
    smoothedFrame_ = frame;
    const float dt = engine_.time().realDeltaTime;
    smoothHorizontal_ = smoothAxisStep(smoothHorizontal_, axisRaw(kHorizontal.name), kAxisUnitsPerSecond, dt);
    smoothVertical_ = smoothAxisStep(smoothVertical_, axisRaw(kVertical.name), kAxisUnitsPerSecond, dt);
}

void InputSystem::reportUnknownAxis(std::string_view name) const {
    // The insertion succeeds only for a name not seen before, which limits the error to one per
    // name even if the axis is read every frame.
    if (reportedAxes_.insert(std::string(name)).second) {
        log::error("Unknown input axis \"" + std::string(name) +
                   "\"; known: \"Horizontal\", \"Vertical\", \"Mouse X\", \"Mouse Y\"");
    }
}

// --- Action maps -----------------------------------------------------------------------------------

InputActionMap& InputSystem::addActionMap(std::string name) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name), *this));
    return *maps_.back();
}

InputActionMap* InputSystem::findActionMap(std::string_view name) const {
    for (const auto& map : maps_) {
        if (map->name() == name) {
            return map.get();
        }
    }
    return nullptr;
}

void InputSystem::removeActionMap(InputActionMap& map) {
    const auto found =
        std::find_if(maps_.begin(), maps_.end(),
                     [&map](const std::unique_ptr<InputActionMap>& m) { return m.get() == &map; });
    if (found == maps_.end()) {
        return;
    }
    // Taken out of the list before it is disabled, because canceled listeners run inside disable()
    // and may add, find or remove maps themselves. The local pointer doesn't depend on the list,
    // and the map can no longer be found by name.
    std::unique_ptr<InputActionMap> owned = std::move(*found);
    maps_.erase(found);
    owned->disable();
    retired_.push_back(std::move(owned));
}

void InputSystem::refreshMaps() {
    // Listeners may add or remove maps; removed ones stay alive (disabled) until advance().
    std::vector<InputActionMap*> current;
    // Walks a copy of the pointers, so changes to the list can't disturb the loop. A map added
    // meanwhile isn't visited.
    current.reserve(maps_.size());
    for (const auto& map : maps_) {
        current.push_back(map.get());
    }
    for (InputActionMap* map : current) {
        // Checked at each map's turn, since an earlier listener may have disabled or removed it.
        if (map->enabled()) {
            map->refresh();
        }
    }
}

void InputSystem::advance(const Time&) {
    // Keeps the smoothed axes moving in frames where nobody reads them; does nothing if axis() has
    // already stepped this frame.
    stepSmoothing();
    retired_.clear();
}

std::uint64_t InputSystem::frameNow() const {
    return engine_.time().frameCount;
}

} // namespace engine
