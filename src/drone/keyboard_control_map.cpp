/*
 * Colours the two key images of one axis by the sign of its value, with near-zero values counting
 * as released.
 */
#include "drone/keyboard_control_map.hpp"

#include "engine/math/math.hpp"

namespace {

void paint(const engine::Ref<engine::Image>& image, glm::vec4 color) {
    if (engine::Image* target = image.get()) {
        target->color = color;
    }
}

} // namespace

void KeyboardControlMap::Update(float value, glm::vec4 activeColor, glm::vec4 inactiveColor) const {
    // Tested before the sign, so a tiny remainder around zero does not light a key.
    if (engine::approximatelyZero(value)) {
        paint(ImageNegative, inactiveColor);
        paint(ImagePositive, inactiveColor);
    } else if (value > 0.0f) {
        paint(ImagePositive, activeColor);
    } else {
        paint(ImageNegative, activeColor);
    }
}
