/*
 * Mirrors the current control axes on screen once per frame. onAfterFrame gets the manager through
 * the cached reference, then hands roll and pitch to the left stick, yaw and throttle to the right
 * one, and each axis to its own pair of key images. Without a manager it returns early, so sticks
 * and keys keep their last look.
 */
#include "drone/input_visualizer.hpp"

void InputVisualizer::onAfterFrame() {
    // The leading :: is needed because the method InputManager hides the class of that name inside
    // this scope.
    const ::InputManager* input = InputManager();
    if (!input) {
        return;
    }
    UpdateAnalogStickPosition(_leftAnalogStickBox.get(), _leftAnalogStick.get(), input->RollInput(),
                              input->PitchInput());
    UpdateAnalogStickPosition(_rightAnalogStickBox.get(), _rightAnalogStick.get(), input->YawInput(),
                              input->ThrottleInput());
    // Active colour first, inactive second: both are glm::vec4, so swapped arguments would still
    // compile.
    _keyboardPitch.Update(input->PitchInput(), _activeButtonColor, _inactiveButtonColor);
    _keyboardRoll.Update(input->RollInput(), _activeButtonColor, _inactiveButtonColor);
    _keyboardThrottle.Update(input->ThrottleInput(), _activeButtonColor, _inactiveButtonColor);
    _keyboardYaw.Update(input->YawInput(), _activeButtonColor, _inactiveButtonColor);
}

void InputVisualizer::UpdateAnalogStickPosition(engine::RectTransform* analogStickBox,
                                                engine::RectTransform* analogStick, float xInput,
                                                float yInput) {
    if (!analogStickBox || !analogStick) {
        return;
    }
    const glm::vec2 box = analogStickBox->sizeDelta();
    const glm::vec2 knob = analogStick->sizeDelta();
    // With a 200 x 200 box, a 50 x 50 knob and input (1, 0) this gives (75, -25); at rest it gives
    // (-25, -25). Input is not clamped here, so a value beyond 1 moves the knob further out.
    const glm::vec2 at{box.x * xInput * 0.5f - knob.x * 0.5f, box.y * yInput * 0.5f - knob.y * 0.5f};
    // A stick at rest is laid out again for nothing.
    if (analogStick->anchoredPosition() != at) {
        analogStick->setAnchoredPosition(at);
    }
}

// May still return null when no instance is published, so callers have to check.
InputManager* InputVisualizer::InputManager() {
    if (!_inputManager) {
        _inputManager = ::InputManager::Instance;
    }
    return _inputManager.get();
}

void InputVisualizer::describe(engine::ClassBuilder& c) {
    c.field("_leftAnalogStickBox", &InputVisualizer::_leftAnalogStickBox);
    c.field("_leftAnalogStick", &InputVisualizer::_leftAnalogStick);
    c.field("_rightAnalogStickBox", &InputVisualizer::_rightAnalogStickBox);
    c.field("_rightAnalogStick", &InputVisualizer::_rightAnalogStick);
    c.field("_inactiveButtonColor", &InputVisualizer::_inactiveButtonColor);
    c.field("_activeButtonColor", &InputVisualizer::_activeButtonColor);
    c.field("_inputManager", &InputVisualizer::_inputManager);
}
