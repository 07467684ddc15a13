#pragma once
// An on-screen hold button that drives one direction of one axis of InputManager::Instance: every
// frame while held it writes +value or -value there. Releasing it leaves the axis as last written.
// Bind the button's press event to "ButtonPressed" and its release event to "ButtonReleased".
#include "drone/input_type.hpp"
#include "engine/core/component.hpp"

class UIButtonInput : public engine::Component {
public:
    InputType inputType = InputType::PitchPositive; // axis and sign; values outside 0..7 write nothing
    float value = 1.0f;                             // magnitude written while held, typically 1
    bool isPressed = false;                         // between press and release

    void ButtonPressed();
    void ButtonReleased();

    void onFrame() override;

    static void describe(engine::ClassBuilder& c);

private:
    bool warnedNoInputManager_ = false;
};
