#pragma once
// An axis-aligned rectangle of the UI: in screen pixels (origin at the lower-left corner, y up) or in
// an element's local canvas units, depending on who hands it out.
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f}; // lower-left corner
    glm::vec2 max{0.0f}; // upper-right corner

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside.
    bool contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

} // namespace engine
