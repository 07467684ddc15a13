/*
 * Advances a smoothed axis value by one step, holding no state itself.
 */
#include "engine/input/axis_smoothing.hpp"

#include <algorithm>

namespace engine {

float smoothAxisStep(float current, float target, float unitsPerSecond, float deltaSeconds) {
    // From -0.5 toward 1 at 3 per second, 0.1 s gives 0.3, not -0.2.
    if ((target > 0.0f && current < 0.0f) || (target < 0.0f && current > 0.0f)) {
        current = 0.0f;
    }
    const float step = unitsPerSecond * std::max(deltaSeconds, 0.0f);
    if (current < target) {
        return std::min(current + step, target);
    }
    return std::max(current - step, target);
}

} // namespace engine
