/*
 * Drives the drone's input through the real engine systems, so a test acts by pointer or input
 * events and reads the result back as four axes. The constructor builds everything in dependency
 * order: bindings first, then the canvas and its two sticks, then the manager that receives them.
 * A typical test presses something through input(), ui() or deflect(), calls frame() to let the
 * engine process it, and compares axes() with the expected values. The pointers kept here refer to
 * objects created through the engine member and do not own them.
 */
#pragma once
// A headless scene with the drone's input: the "Drone" action map with the default bindings, a canvas
// holding the two on-screen joysticks (assigned to the manager or not), the InputManager, and hold
// buttons made on demand, after the manager.
#include "drone/default_bindings.hpp"
#include "drone/fixed_joystick.hpp"
#include "drone/input_manager.hpp"
#include "drone/ui_button_input.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <ostream>

namespace test {

// The fixed step makes each frame() advance by the same time: 50 calls amount to one second.
inline constexpr double kFrameSeconds = 0.02;
inline constexpr glm::vec2 kMovementStickCentre{300.0f, 300.0f};
inline constexpr glm::vec2 kRotationStickCentre{1600.0f, 300.0f};
// The radius gives drag offsets their scale: an offset of {50, 0} is half of it, {100, 0} reaches
// the edge.
inline constexpr float kStickRadius = 100.0f; // pixels, on a 1920x1080 screen

// The four axes in the order pitch, roll, yaw, throttle.
struct Axes {
    float pitch = 0.0f;
    float roll = 0.0f;
    float yaw = 0.0f;
    float throttle = 0.0f;
    // Compares floats exactly, so it suits values that must match to the bit, such as untouched
    // axes; computed values belong in expectAxesNear().
    friend bool operator==(const Axes&, const Axes&) = default;
    // GoogleTest picks this operator up to print readable values when a comparison of Axes fails.
    friend std::ostream& operator<<(std::ostream& out, const Axes& a) {
        return out << "{pitch " << a.pitch << ", roll " << a.roll << ", yaw " << a.yaw << ", throttle "
                   << a.throttle << "}";
    }
};

// The values are matched to the fields by position, so this list and the field order of Axes must
// change together.
inline Axes axesOf(const InputManager& manager) {
    return {manager.PitchInput(), manager.RollInput(), manager.YawInput(), manager.ThrottleInput()};
}

// EXPECT rather than ASSERT lets one failing call report every axis that is off, each with its
// name.
inline void expectAxesNear(const Axes& actual, const Axes& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.pitch, expected.pitch, tolerance) << "pitch";
    EXPECT_NEAR(actual.roll, expected.roll, tolerance) << "roll";
    EXPECT_NEAR(actual.yaw, expected.yaw, tolerance) << "yaw";
    EXPECT_NEAR(actual.throttle, expected.throttle, tolerance) << "throttle";
}

class InputScene {
public:
    // Without assignJoysticks both sticks still exist on the canvas and can be pressed, but the
    // manager's joystick fields are left as the component initialises them.
    explicit InputScene(bool assignJoysticks = false, engine::EngineOptions options = {}) : engine(options) {
        map = &input().addActionMap("Drone");
        // Fills the map just added and keeps the resulting actions, which addManager() hands to
        // the manager, so this must run before any manager is made.
        actions = defaultDroneBindings(*map);
        engine::GameObject& canvasObject = engine.createObject("Canvas");
        canvasObject.addComponent<engine::Canvas>().setMatchWidthOrHeight(0.0f);
        movementJoystick = &makeJoystick(canvasObject, "MovementJoystick", kMovementStickCentre);
        rotationJoystick = &makeJoystick(canvasObject, "RotationJoystick", kRotationStickCentre);

        managerObject = &engine.createObject("InputManager");
        manager = &addManager(*managerObject, assignJoysticks);
    }

    engine::InputSystem& input() { return engine.system<engine::InputSystem>(); }
    engine::UiSystem& ui() { return engine.system<engine::UiSystem>(); }
    void frame() { engine.runFrame(kFrameSeconds); }
    Axes axes() const { return axesOf(*manager); }

    // Wired inside a build scope, so the manager starts with its fields set.
    InputManager& addManager(engine::GameObject& object, bool assignJoysticks) {
        // The scope lasts until the function returns, so every assignment below happens inside it.
        engine::Engine::BuildScope scope(engine);
        auto& added = object.addComponent<InputManager>();
        added._inputActionAsset = map;
        added._inputPitch = actions.pitch;
        added._inputRoll = actions.roll;
        added._inputYaw = actions.yaw;
        added._inputThrottle = actions.throttle;
        if (assignJoysticks) {
            added.movementJoystick = movementJoystick;
            added.rotationJoystick = rotationJoystick;
        }
        return added;
    }

    // Each call makes another object with the same name, so tell buttons apart by the returned
    // reference. Type and value are set after the component has been added.
    UIButtonInput& addButton(InputType type, float value = 1.0f) {
        engine::GameObject& object = engine.createObject("HoldButton");
        auto& button = object.addComponent<UIButtonInput>();
        button.inputType = type;
        button.value = value;
        return button;
    }

    // Presses the joystick at its centre and drags by `offset` pixels.
    void deflect(FixedJoystick& joystick, int pointer, glm::vec2 offset) {
        // The stick is recognised by address: anything other than movementJoystick is pressed at
        // the rotation centre. For the movement stick, an offset of {50, 0} presses at (300, 300)
        // and drags to (350, 300). The pointer is left down, so the stick stays held until the
        // test releases it through ui().
        const glm::vec2 centre = &joystick == movementJoystick ? kMovementStickCentre : kRotationStickCentre;
        ui().pointerDown(pointer, centre);
        ui().pointerMove(pointer, centre + offset);
    }

    // Declared before the pointers and destroyed after them, since members are destroyed in
    // reverse order.
    engine::Engine engine;
    engine::InputActionMap* map = nullptr;
    DroneActions actions;
    FixedJoystick* movementJoystick = nullptr;
    FixedJoystick* rotationJoystick = nullptr;
    engine::GameObject* managerObject = nullptr;
    InputManager* manager = nullptr;

private:
    FixedJoystick& makeJoystick(engine::GameObject& canvas, const char* name, glm::vec2 centre) {
        engine::GameObject& area = engine.createObject(name, &canvas);
        auto& rect = area.addComponent<engine::RectTransform>();
        rect.setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        // With both anchors on one point the size delta is the whole size: 2 * 100 gives a 200 by
        // 200 square around the stick.
        rect.setSizeDelta(glm::vec2(2.0f * kStickRadius));
        rect.setAnchoredPosition(centre);
        area.addComponent<engine::Image>();
        return area.addComponent<FixedJoystick>();
    }
};

} // namespace test
