/*
 * Maps clamped progress through one closed formula per curve, without state. The in-out polynomial
 * curves join two halves at t = 0.5, where both give 0.5.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float halfPi = glm::half_pi<float>();
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad: {
        if (t < 0.5f) {
            return 2.0f * t * t;
        }
        // u runs from 1 at the middle down to 0 at the end, mirroring the first half: t = 0.75
        // gives u = 0.5 and 1 - 0.125 = 0.875.
        const float u = 2.0f - 2.0f * t;
        return 1.0f - u * u * 0.5f;
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = 2.0f - 2.0f * t;
        return 1.0f - u * u * u * 0.5f;
    }
    case Ease::InSine:
        return 1.0f - std::cos(t * halfPi);
    case Ease::OutSine:
        return std::sin(t * halfPi);
    case Ease::InOutSine:
        return 0.5f - 0.5f * std::cos(t * 2.0f * halfPi);
    }
    return t;
}

} // namespace engine
