#pragma once
// The two key images of one axis in the input visualizer: one lights for a positive value, the other
// for a negative one. An image that is absent is skipped.
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"

#include <glm/glm.hpp>

struct KeyboardControlMap {
    engine::Ref<engine::Image> ImagePositive; // lit for a positive axis value
    engine::Ref<engine::Image> ImageNegative; // lit for a negative axis value

    // At exactly zero both images go inactive; otherwise the image of the value's sign goes active and
    // the other keeps its colour (so a swing from +1 to -1 leaves both lit until the axis rests).
    void Update(float value, glm::vec4 activeColor, glm::vec4 inactiveColor) const;
};
