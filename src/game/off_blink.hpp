#pragma once
// Sits on the screen-blink overlay. The blink's end event calls OffTheBlinkAnim, which lets touches
// through the overlay again.
#include "engine/core/component.hpp"

class OffBlink : public engine::Component {
public:
    void OffTheBlinkAnim();

    static void describe(engine::ClassBuilder& c);
};
