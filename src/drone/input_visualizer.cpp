#include "drone/input_visualizer.hpp"

void InputVisualizer::onAfterFrame() {
    const ::InputManager* input = InputManager();
    if (!input) {
        return;
    }
    UpdateAnalogStickPosition(_leftAnalogStickBox.get(), _leftAnalogStick.get(), input->RollInput(),
                              input->PitchInput());
    UpdateAnalogStickPosition(_rightAnalogStickBox.get(), _rightAnalogStick.get(), input->YawInput(),
                              input->ThrottleInput());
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
    analogStick->setAnchoredPosition(
        {box.x * xInput * 0.5f - knob.x * 0.5f, box.y * yInput * 0.5f - knob.y * 0.5f});
}

InputManager* InputVisualizer::InputManager() {
    if (!_inputManager) {
        _inputManager = ::InputManager::Instance;
    }
    return _inputManager.get();
}
