/*
 * Turns a held on-screen button into axis writes. The press and release operations only flip a
 * flag; onFrame reads it and calls the setter chosen by inputType, so a press released before the
 * next onFrame writes nothing.
 */
#include "drone/ui_button_input.hpp"

#include "drone/input_manager.hpp"
#include "engine/log/log.hpp"

void UIButtonInput::ButtonPressed() {
    isPressed = true;
}

void UIButtonInput::ButtonReleased() {
    isPressed = false;
}

void UIButtonInput::onFrame() {
    if (!isPressed) {
        return;
    }
    // Looked up on each held frame, so a manager that appears later is picked up without further
    // setup.
    InputManager* input = InputManager::Instance.get();
    if (!input) {
        // Warns once per component; otherwise a held button would log on every frame.
        if (!warnedNoInputManager_) {
            warnedNoInputManager_ = true;
            engine::log::warning("UIButtonInput on \"" + gameObject().name() + "\" found no InputManager");
        }
        return;
    }
    // The sign comes from the enumerator: with value 0.5, PitchPositive passes 0.5 and
    // PitchNegative passes -0.5.
    switch (inputType) {
    case InputType::PitchPositive:
        input->SetPitch(value);
        break;
    case InputType::PitchNegative:
        input->SetPitch(-value);
        break;
    case InputType::RollPositive:
        input->SetRoll(value);
        break;
    case InputType::RollNegative:
        input->SetRoll(-value);
        break;
    case InputType::YawPositive:
        input->SetYaw(value);
        break;
    case InputType::YawNegative:
        input->SetYaw(-value);
        break;
    case InputType::ThrottlePositive:
        input->SetThrottle(value);
        break;
    case InputType::ThrottleNegative:
        input->SetThrottle(-value);
        break;
    }
}

void UIButtonInput::describe(engine::ClassBuilder& c) {
    c.field("inputType", &UIButtonInput::inputType);
    c.field("value", &UIButtonInput::value);
    c.field("isPressed", &UIButtonInput::isPressed);
    c.operation("ButtonPressed", &UIButtonInput::ButtonPressed);
    c.operation("ButtonReleased", &UIButtonInput::ButtonReleased);
}
