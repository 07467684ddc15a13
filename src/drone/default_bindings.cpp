#include "drone/default_bindings.hpp"

namespace {

engine::InputAction& bind(engine::InputActionMap& map, const char* name, engine::Key negative,
                          engine::Key positive, engine::ControllerAxis stick) {
    engine::InputAction* action = map.findAction(name);
    if (!action) {
        action = &map.addAction(name);
    }
    action->clearBindings();
    action->addBinding(engine::KeyPairBinding{negative, positive});
    action->addBinding(engine::ControllerAxisBinding{stick, 1.0f});
    return *action;
}

} // namespace

DroneActions defaultDroneBindings(engine::InputActionMap& map) {
    using engine::ControllerAxis;
    using engine::Key;
    DroneActions actions;
    actions.pitch = bind(map, kPitchActionName, Key::S, Key::W, ControllerAxis::LeftStickY);
    actions.roll = bind(map, kRollActionName, Key::A, Key::D, ControllerAxis::LeftStickX);
    actions.yaw = bind(map, kYawActionName, Key::LeftArrow, Key::RightArrow, ControllerAxis::RightStickX);
    actions.throttle =
        bind(map, kThrottleActionName, Key::DownArrow, Key::UpArrow, ControllerAxis::RightStickY);
    return actions;
}
