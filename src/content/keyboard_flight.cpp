/*
 * Once a frame, passes pitch, roll, yaw and throttle through one helper that lets an input action
 * fill an axis the joysticks left idle.
 */
#include "content/keyboard_flight.hpp"

#include "engine/math/math.hpp"

namespace content {
namespace {

// A joystick value away from zero wins over the action. An unset or idle action writes nothing,
// and the setter comes as a member pointer so that one rule serves all four axes.
void fillIdleAxis(InputManager& manager, float polled, const engine::Ref<engine::InputAction>& action,
                  void (InputManager::*set)(float)) {
    if (engine::approximatelyZero(polled) && action && !engine::approximatelyZero(action->value())) {
        (manager.*set)(action->value());
    }
}

} // namespace

void KeyboardFlight::onFrame() {
    InputManager* manager = inputManager.get();
    if (!manager) {
        return;
    }
    fillIdleAxis(*manager, manager->PitchInput(), manager->_inputPitch, &InputManager::SetPitch);
    fillIdleAxis(*manager, manager->RollInput(), manager->_inputRoll, &InputManager::SetRoll);
    fillIdleAxis(*manager, manager->YawInput(), manager->_inputYaw, &InputManager::SetYaw);
    fillIdleAxis(*manager, manager->ThrottleInput(), manager->_inputThrottle, &InputManager::SetThrottle);
}

void KeyboardFlight::describe(engine::ClassBuilder& c) {
    c.field("inputManager", &KeyboardFlight::inputManager);
}

} // namespace content
