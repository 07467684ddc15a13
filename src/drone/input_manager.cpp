/*
 * Gathers the drone's four axes from several writers into four floats that DroneMovement reads in
 * its physics step. onCreate settles which manager holds Instance, and enabling and disabling do
 * their work only for that one. In between, action listeners write an axis when its action reports
 * a value, and onFrame copies in the assigned joysticks. These and the setters go through
 * SetInputValue, with no priority among them.
 */
#include "drone/input_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"

engine::Ref<InputManager> InputManager::Instance;

// DroneMovement brakes while this holds, so a single axis resting at 0.2, say, is enough to keep
// the brake off.
bool InputManager::IsInputIdle() const {
    return engine::approximatelyZero(_pitchInput) && engine::approximatelyZero(_rollInput) &&
           engine::approximatelyZero(_throttleInput);
}

void InputManager::SetPitch(float val) {
    SetInputValue(_pitchInput, val);
}

void InputManager::SetRoll(float val) {
    SetInputValue(_rollInput, val);
}

void InputManager::SetYaw(float val) {
    SetInputValue(_yawInput, val);
}

void InputManager::SetThrottle(float val) {
    SetInputValue(_throttleInput, val);
}

void InputManager::onCreate() {
    // Nothing in this class empties Instance again, so a later manager can take over only once the
    // reference itself reads empty.
    if (!Instance) {
        Instance = this;
    } else if (!isRegistered()) {
        gameObject().destroy();
    }
}

void InputManager::onEnable() {
    // A duplicate waiting for its destruction must not enable, and later disable, the shared map.
    if (!isRegistered()) {
        return;
    }
    // Listening before the map is enabled lets an action already held at this moment reach its axis.
    subscribe(subscriptions_[0], _inputPitch, &InputManager::OnPitchInputChanged);
    subscribe(subscriptions_[1], _inputRoll, &InputManager::OnRollInputChanged);
    subscribe(subscriptions_[2], _inputYaw, &InputManager::OnYawInputChanged);
    subscribe(subscriptions_[3], _inputThrottle, &InputManager::OnThrottleInputChanged);
    if (engine::InputActionMap* map = _inputActionAsset.get()) {
        map->enable();
    } else {
        engine::log::warning("InputManager on \"" + gameObject().name() + "\" has no input action map");
    }
}

void InputManager::onDisable() {
    if (!isRegistered()) {
        return;
    }
    // Unsubscribed first: the cancelations the map sends while disabling leave the axes as they are.
    for (Subscription& subscription : subscriptions_) {
        unsubscribe(subscription);
    }
    if (engine::InputActionMap* map = _inputActionAsset.get()) {
        map->disable();
    }
}

void InputManager::onFrame() {
    // A joystick that reads 0 still writes: pitch set to 1 by a key is back at 0 after the next
    // poll. An unassigned joystick leaves its two axes to the other writers.
    if (const FixedJoystick* joystick = movementJoystick.get()) {
        SetInputValue(_pitchInput, joystick->VerticalInput());
        SetInputValue(_rollInput, joystick->HorizontalInput());
    }
    if (const FixedJoystick* joystick = rotationJoystick.get()) {
        SetInputValue(_yawInput, joystick->HorizontalInput());
        SetInputValue(_throttleInput, joystick->VerticalInput());
    }
}

void InputManager::describe(engine::ClassBuilder& c) {
    c.field("Instance", [](const InputManager&) { return InputManager::Instance; });
    c.field("_pitchInput", &InputManager::_pitchInput);
    c.field("_rollInput", &InputManager::_rollInput);
    c.field("_yawInput", &InputManager::_yawInput);
    c.field("_throttleInput", &InputManager::_throttleInput);
    c.field("movementJoystick", &InputManager::movementJoystick);
    c.field("rotationJoystick", &InputManager::rotationJoystick);
    c.field("PitchInput", [](const InputManager& m) { return m.PitchInput(); });
    c.field("RollInput", [](const InputManager& m) { return m.RollInput(); });
    c.field("YawInput", [](const InputManager& m) { return m.YawInput(); });
    c.field("ThrottleInput", [](const InputManager& m) { return m.ThrottleInput(); });
    c.field("IsInputIdle", [](const InputManager& m) { return m.IsInputIdle(); });
    c.operation("SetPitch", &InputManager::SetPitch);
    c.operation("SetRoll", &InputManager::SetRoll);
    c.operation("SetYaw", &InputManager::SetYaw);
    c.operation("SetThrottle", &InputManager::SetThrottle);
}

void InputManager::subscribe(Subscription& subscription, const engine::Ref<engine::InputAction>& action,
                             void (InputManager::*handler)(float)) {
    // Remembered so that unsubscribe goes to the action that was listened to, even if the field
    // has been given another one since.
    subscription.action = action;
    engine::InputAction* target = action.get();
    if (!target) {
        engine::log::warning("InputManager on \"" + gameObject().name() + "\" is missing an input action");
        return;
    }
    auto call = [this, handler](float value) { (this->*handler)(value); };
    subscription.performed = target->addPerformedListener(*this, call);
    // Both events feed the same handler; without this one, letting go would leave the axis at its
    // last value.
    subscription.canceled = target->addCanceledListener(*this, call);
}

void InputManager::unsubscribe(Subscription& subscription) {
    if (engine::InputAction* action = subscription.action.get()) {
        action->removeListener(subscription.performed);
        action->removeListener(subscription.canceled);
    }
    // Clearing the record makes a repeated unsubscribe do nothing.
    subscription = {};
}

// Stores the value unclamped: staying within -1..1 is up to the writer, and DroneMovement
// multiplies its forces by whatever is stored.
void InputManager::SetInputValue(float& axis, float value) {
    axis = value;
}

// Each axis has a handler of its own because the listener passes only a value; the axis is fixed
// by the handler chosen in onEnable.
void InputManager::OnPitchInputChanged(float value) {
    SetInputValue(_pitchInput, value);
}

void InputManager::OnRollInputChanged(float value) {
    SetInputValue(_rollInput, value);
}

void InputManager::OnYawInputChanged(float value) {
    SetInputValue(_yawInput, value);
}

void InputManager::OnThrottleInputChanged(float value) {
    SetInputValue(_throttleInput, value);
}
