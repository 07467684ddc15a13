#pragma once
// Pulses an outline's overlay texture while a wrongly parked car is scanned: each enabling starts a
// tween of the overlay scale to 8 and back, for ever. Disabling does not stop it.
#include "engine/core/component.hpp"
#include "engine/effects/outline.hpp"

class MatrixEffect : public engine::Component {
public:
    static constexpr float kPulseScale = 8.0f; // overlay texture scale at the far end
    static constexpr float kPulseHalfPeriodSeconds = 0.7f;

    engine::Ref<engine::Outline> highlightEffectScript;

    void onEnable() override;

    static void describe(engine::ClassBuilder& c);
};
