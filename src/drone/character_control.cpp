/*
 * Turns mouse and movement axes into a first-person view and walk. onStart locks the cursor and
 * finds the body and the camera child; after that each frame looks first and walks second, so the
 * step follows the heading just turned to.
 */
#include "drone/character_control.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"

#include <algorithm>

void CharacterControl::onStart() {
    engine().system<engine::InputSystem>().setCursorLockMode(engine::CursorLockMode::Locked);
    charController = getComponent<engine::CharacterController>();
    cam = gameObject().findChild("Camera");
    // Only a warning: without the camera the object still turns and walks, and without the
    // controller it still looks around.
    if (!charController || !cam) {
        engine::log::warning("CharacterControl on \"" + gameObject().name() +
                             "\" needs a CharacterController and a child named \"Camera\"");
    }
}

void CharacterControl::onFrame() {
    CameraMovement();
    walk();
}

void CharacterControl::CameraMovement() {
    const engine::InputSystem& input = engine().system<engine::InputSystem>();
    const float mouseX = input.axisRaw("Mouse X");
    const float mouseY = input.axisRaw("Mouse Y");
    xRotation -= mouseY;
    if (engine::GameObject* camera = cam.get()) {
        // Clamps a copy, so an xRotation of 85 is shown as 70 while the field keeps 85.
        const float pitch = std::clamp(xRotation, -kLookLimitDegrees, kLookLimitDegrees);
        camera->transform().setLocalRotation(engine::quatFromEuler({pitch, 0.0f, 0.0f}));
    }
    // Yaw goes to the object and pitch to the child alone, which keeps the walking directions
    // level when looking up or down.
    transform().rotateLocal({0.0f, mouseX, 0.0f});
}

void CharacterControl::walk() {
    engine::CharacterController* controller = charController.get();
    if (!controller) {
        return;
    }
    engine::InputSystem& input = engine().system<engine::InputSystem>();
    glm::vec3 direction =
        transform().right() * input.axis("Horizontal") + transform().forward() * input.axis("Vertical");
    // Both axes at 1 give a squared length of 2 and are cut to length 1, so diagonals are no
    // faster. Shorter input stays as it is, which keeps slow walking possible and never normalizes
    // a zero vector.
    if (glm::dot(direction, direction) > 1.0f) {
        direction = glm::normalize(direction);
    }
    const float walkSpeed = input.key(engine::Key::LeftShift) ? speed * kSprintFactor : speed;
    controller->simpleMove(direction * walkSpeed);
}

void CharacterControl::describe(engine::ClassBuilder& c) {
    c.field("speed", &CharacterControl::speed);
    c.field("xRotation", &CharacterControl::xRotation);
    c.field("cam", &CharacterControl::cam);
    c.field("charController", &CharacterControl::charController);
}
