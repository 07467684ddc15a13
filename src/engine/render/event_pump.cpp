/*
 * Drains SDL's queue and turns what it finds into input records for the engine. pump offers each
 * event to the filter, if one is set; handle then translates it, with the helpers mapping SDL
 * codes to the engine's, and hands the result to the InputFeed. Cursor lock runs the other way:
 * once the queue is empty, the InputSystem's mode is applied to SDL.
 */
#include "engine/render/event_pump.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/window.hpp"

#include <algorithm>
#include <optional>

namespace engine::render {
namespace {

// Letters, digits and function keys map by offset, so the Key enumerators have to run
// consecutively as SDL's codes do: SDLK_c is 2 past SDLK_a and gives Key::A + 2. Unlisted codes,
// such as the keypad's, give nullopt.
std::optional<Key> toKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
        return Key::Enter;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return std::nullopt;
    }
}

std::optional<ControllerAxis> toAxis(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return ControllerAxis::LeftStickX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return ControllerAxis::LeftStickY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return ControllerAxis::RightStickX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return ControllerAxis::RightStickY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return ControllerAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return ControllerAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

std::optional<ControllerButton> toButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return ControllerButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return ControllerButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return ControllerButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return ControllerButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return ControllerButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return ControllerButton::DPadRight;
    default:
        return std::nullopt;
    }
}

} // namespace

// Both references are kept, so engine and window must outlive the pump. The size goes out at once,
// giving the feed one before any resize event.
EventPump::EventPump(Engine& engine, Window& window) : engine_(engine), window_(window) {
    publishScreenSize();
}

// The controller has to be closed while SDL is still running, so the pump must go before SDL_Quit.
EventPump::~EventPump() {
    if (controller_) {
        SDL_GameControllerClose(controller_);
    }
}

void EventPump::publishScreenSize() {
    feed().take(ScreenResize{window_.width(), window_.height()});
}

InputFeed& EventPump::feed() {
    return engine_.system<InputFeed>();
}

void EventPump::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only mouse, key and text events can be withheld; quit, window, touch and controller
        // events go on to handle whatever the filter answers.
        const bool input = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                           event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                           event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL ||
                           event.type == SDL_TEXTINPUT;
        // The input test comes last so that the filter also runs for the other events. A withheld
        // F11 press does not toggle fullscreen either.
        if (filter_ && filter_(event) && input) {
            continue;
        }
        handle(event);
    }
    applyCursorLock();
}

// cursorLocked_ holds the mode last asked of SDL, so SDL is called only on a change. It starts
// false, as SDL's relative mode does.
void EventPump::applyCursorLock() {
    const bool locked = engine_.system<InputSystem>().cursorLockMode() == CursorLockMode::Locked;
    if (locked != cursorLocked_) {
        cursorLocked_ = locked;
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    }
}

void EventPump::handle(const SDL_Event& event) {
    // SDL's y runs down from the top; the engine's screen runs up from the bottom.
    const auto screenPoint = [this](int x, int y) {
        // In a window 720 high, y = 20 becomes 700.
        return glm::vec2(static_cast<float>(x), static_cast<float>(window_.height() - y));
    };
    switch (event.type) {
    case SDL_QUIT:
        feed().take(QuitRequest{});
        break;
    case SDL_WINDOWEVENT:
        // SIZE_CHANGED comes for resizes made by the program as well as by the user, so the F11
        // toggle also ends in a fresh screen size.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            publishScreenSize();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            feed().take(FocusChange{false});
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            feed().take(FocusChange{true});
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key sends repeated SDL_KEYDOWN events, which would flip fullscreen back and
        // forth. F11 still reaches the game as a key below.
        if (event.key.keysym.sym == SDLK_F11 && event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            window_.setFullscreen(!window_.fullscreen());
        }
        // Auto-repeat is dropped, so a held key yields one down and one up.
        if (event.key.repeat == 0) {
            if (const auto key = toKey(event.key.keysym.sym)) {
                feed().take(KeyChange{*key, event.type == SDL_KEYDOWN});
            }
        }
        break;
    case SDL_MOUSEMOTION:
        feed().take(
            MouseMotion{{static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)}});
        // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. The finger events
        // report those already, so passing them here would give one touch two pointers.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            feed().take(
                PointerInput{PointerPhase::Move, kMousePointer, screenPoint(event.motion.x, event.motion.y)});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            const PointerPhase phase =
                event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            feed().take(PointerInput{phase, kMousePointer, screenPoint(event.button.x, event.button.y)});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The remainder folds SDL's 64-bit finger id into pointer ids from kFirstTouchPointer on.
        // A finger keeps its id from down to up, so its phases share one pointer.
        const int id = kFirstTouchPointer + static_cast<int>(event.tfinger.fingerId % kTouchPointers);
        // Finger positions arrive as shares of the window from its top left: y = 0.25 in a window
        // 720 high becomes 540 from the bottom.
        const glm::vec2 at{event.tfinger.x * static_cast<float>(window_.width()),
                           (1.0f - event.tfinger.y) * static_cast<float>(window_.height())};
        const PointerPhase phase = event.type == SDL_FINGERDOWN     ? PointerPhase::Down
                                   : event.type == SDL_FINGERMOTION ? PointerPhase::Move
                                                                    : PointerPhase::Up;
        feed().take(PointerInput{phase, id, at});
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // One controller at a time: others are ignored while one is open. If opening fails, the
        // pointer stays null and the next added device is tried.
        if (!controller_) {
            controller_ = SDL_GameControllerOpen(event.cdevice.which);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here which is an instance id, while in the added event it is a device index, so the open
        // controller is identified through its joystick.
        if (controller_ && SDL_GameControllerGetJoystick(controller_) &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = toButton(event.cbutton.button)) {
            feed().take(ControllerButtonChange{*button, event.type == SDL_CONTROLLERBUTTONDOWN});
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = toAxis(event.caxis.axis)) {
            // SDL's range is -32768 to 32767, so full negative deflection gives about -1.00003,
            // which the clamp below brings back to -1.
            float value = static_cast<float>(event.caxis.value) / 32767.0f;
            if (*axis == ControllerAxis::LeftStickY || *axis == ControllerAxis::RightStickY) {
                value = -value; // stick up reads positive
            }
            feed().take(ControllerAxisChange{*axis, std::clamp(value, -1.0f, 1.0f)});
        }
        break;
    default:
        break;
    }
}

} // namespace engine::render
