/*
 * Starts an endless tween on the referenced outline at each enabling, or does nothing without an
 * outline.
 */
#include "detection/matrix_effect.hpp"

#include "engine/core/engine.hpp"
#include "engine/tween/tween_system.hpp"

void MatrixEffect::onEnable() {
    engine::Outline* outline = highlightEffectScript.get();
    if (!outline) {
        return;
    }
    // Linear yoyo: 0.7 s out and 0.7 s back, so a full pulse takes 1.4 s.
    engine()
        .system<engine::TweenSystem>()
        .tweenFloat(*outline, &engine::Outline::overlayTextureScale, kPulseScale, kPulseHalfPeriodSeconds)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Yoyo);
}

void MatrixEffect::describe(engine::ClassBuilder& c) {
    c.field("highlightEffectScript", &MatrixEffect::highlightEffectScript);
}
