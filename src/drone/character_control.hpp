#pragma once
// A free-walking first-person viewer for looking around the scenes: the mouse looks (up and down on
// the child "Camera", limited to 70 degrees either way, and turns the object), "Horizontal" and
// "Vertical" walk on the ground at `speed`, 1.4 times faster while Left Shift is held.
#include "engine/core/component.hpp"
#include "engine/physics/character_controller.hpp"

class CharacterControl : public engine::Component {
public:
    static constexpr float kLookLimitDegrees = 70.0f;
    static constexpr float kSprintFactor = 1.4f;

    float speed = 6.0f;     // walking speed, units per second
    float xRotation = 0.0f; // accumulated look down (+) or up (-), degrees; not clamped, only the view is
    engine::Ref<engine::GameObject> cam;                     // the child "Camera", found on the first run
    engine::Ref<engine::CharacterController> charController; // the walking body on this object, ditto

    void onStart() override;
    void onFrame() override;

    static void describe(engine::ClassBuilder& c);

private:
    void CameraMovement();
    void walk();
};
