#pragma once
// Shows the four axes of InputManager::Instance on screen after every frame update: two stick
// pictures whose knobs move with the axes (left: roll across, pitch forward and back; right: yaw across,
// throttle up and down) and a key image pair per axis that lights for its sign.
#include "drone/input_manager.hpp"
#include "drone/keyboard_control_map.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

#include <glm/glm.hpp>

class InputVisualizer : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _leftAnalogStickBox; // frame of the left stick picture; authored
    engine::Ref<engine::RectTransform> _leftAnalogStick;    // its knob; authored
    engine::Ref<engine::RectTransform> _rightAnalogStickBox;
    engine::Ref<engine::RectTransform> _rightAnalogStick;
    KeyboardControlMap _keyboardPitch;
    KeyboardControlMap _keyboardRoll;
    KeyboardControlMap _keyboardThrottle;
    KeyboardControlMap _keyboardYaw;
    glm::vec4 _inactiveButtonColor{1.0f, 1.0f, 1.0f, 0.4f}; // RGBA of a key whose direction is not pressed
    glm::vec4 _activeButtonColor{1.0f, 1.0f, 1.0f, 1.0f};   // RGBA of a key whose direction is pressed

    void onAfterFrame() override;

    // Places the knob at (box width x x / 2 - knob width / 2, box height x y / 2 - knob height / 2), with
    // the sizes set on the two rectangles (their sizeDelta). Does nothing when either is absent.
    static void UpdateAnalogStickPosition(engine::RectTransform* analogStickBox,
                                          engine::RectTransform* analogStick, float xInput, float yInput);

    // The cached InputManager::Instance, fetched again whenever absent.
    ::InputManager* InputManager();

    static void describe(engine::ClassBuilder& c);

private:
    engine::Ref<::InputManager> _inputManager;
};
