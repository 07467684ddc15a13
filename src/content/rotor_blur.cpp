/*
 * Measures how far the rotor turned since the last frame and swaps blade for disc at the
 * threshold.
 */
#include "content/rotor_blur.hpp"

#include "engine/core/game_object.hpp"

#include <algorithm>
#include <cmath>

namespace content {

void RotorBlur::onAfterFrame() {
    const glm::quat now = transform().localRotation();
    // The absolute value is needed because q and -q are the same rotation; the cap keeps rounding
    // from giving acos a value above 1.
    const float cosine = std::min(1.0f, std::abs(glm::dot(now, lastRotation_)));
    const float degrees = glm::degrees(2.0f * std::acos(cosine));
    lastRotation_ = now;
    const bool blurred = degrees >= kBlurFrom;
    if (engine::GameObject* shown = blade.get()) {
        shown->setActive(!blurred);
    }
    if (engine::GameObject* shown = disc.get()) {
        shown->setActive(blurred);
    }
    if (discMaterial) {
        // At 1.5 degrees the alpha is 0.18; it stops rising at 9.5.
        discMaterial->mainColor.a = std::clamp(0.12f + 0.04f * degrees, 0.15f, 0.5f);
    }
}

void RotorBlur::describe(engine::ClassBuilder& c) {
    c.field("blade", &RotorBlur::blade);
    c.field("disc", &RotorBlur::disc);
}

} // namespace content
