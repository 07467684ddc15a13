#pragma once
// The one holder of the drone's four axes: pitch (+ forward), roll (+ right), yaw (+ clockwise seen
// from above) and throttle (+ climb). Input actions, the two on-screen joysticks, hold buttons and
// the setters write them unfiltered; the last write before a reader looks is what it sees.
//
// The first instance created is published in `Instance`; a later one destroys its own object and
// never touches the shared action map. The actions are listened to from before the map is enabled, so
// a key already held at that moment reaches its axis. Every frame the assigned joysticks overwrite their
// axes, so a hold button driving the same axis must run after the poll (be activated after the manager).
#include "drone/fixed_joystick.hpp"
#include "engine/core/component.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_action_map.hpp"

#include <array>

class InputManager : public engine::Component {
public:
    static engine::Ref<InputManager> Instance;

    engine::Ref<engine::InputActionMap> _inputActionAsset; // holds the four actions; authored
    engine::Ref<engine::InputAction> _inputPitch;          // each yields one float in -1..1; authored
    engine::Ref<engine::InputAction> _inputRoll;
    engine::Ref<engine::InputAction> _inputYaw;
    engine::Ref<engine::InputAction> _inputThrottle;
    engine::Ref<FixedJoystick>
        movementJoystick; // pitch from its vertical, roll from its horizontal; optional
    engine::Ref<FixedJoystick>
        rotationJoystick; // yaw from its horizontal, throttle from its vertical; optional

    float PitchInput() const { return _pitchInput; }
    float RollInput() const { return _rollInput; }
    float YawInput() const { return _yawInput; }
    float ThrottleInput() const { return _throttleInput; }

    // Pitch, roll and throttle all exactly zero; yaw is not looked at, so turning on the spot is idle.
    bool IsInputIdle() const;

    // For UI events in authored content: each overwrites its axis.
    void SetPitch(float val);
    void SetRoll(float val);
    void SetYaw(float val);
    void SetThrottle(float val);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    static void describe(engine::ClassBuilder& c);

private:
    struct Subscription {
        engine::Ref<engine::InputAction> action;
        engine::InputListenerId performed = 0;
        engine::InputListenerId canceled = 0;
    };

    bool isRegistered() const { return Instance.get() == this; }
    void subscribe(Subscription& subscription, const engine::Ref<engine::InputAction>& action,
                   void (InputManager::*handler)(float));
    static void unsubscribe(Subscription& subscription);
    static void SetInputValue(float& axis, float value);
    void OnPitchInputChanged(float value);
    void OnRollInputChanged(float value);
    void OnYawInputChanged(float value);
    void OnThrottleInputChanged(float value);

    float _pitchInput = 0.0f;
    float _rollInput = 0.0f;
    float _yawInput = 0.0f;
    float _throttleInput = 0.0f;
    std::array<Subscription, 4> subscriptions_; // pitch, roll, yaw, throttle
};
