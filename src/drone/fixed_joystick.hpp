#pragma once
// An on-screen joystick that stays where it was placed, with the drone's names for its two axes.
// Each reads the joystick's deflection on that axis (-1..1), snapped when the joystick's snap option
// for that axis is on; the two names of one axis always agree.
#include "engine/input/on_screen_joystick.hpp"

class FixedJoystick : public engine::OnScreenJoystick {
public:
    float HorizontalInput() const { return horizontal(); }
    float Roll() const { return horizontal(); }
    float VerticalInput() const { return vertical(); }
    float Pitch() const { return vertical(); }

    static void describe(engine::ClassBuilder& c) {
        engine::OnScreenJoystick::describe(c);
        c.field("HorizontalInput", [](const FixedJoystick& j) { return j.HorizontalInput(); });
        c.field("Roll", [](const FixedJoystick& j) { return j.Roll(); });
        c.field("VerticalInput", [](const FixedJoystick& j) { return j.VerticalInput(); });
        c.field("Pitch", [](const FixedJoystick& j) { return j.Pitch(); });
    }
};
