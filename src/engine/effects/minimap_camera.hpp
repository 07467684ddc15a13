#pragma once
// A top-down orthographic camera for the minimap, usually a child of the object it follows. It looks
// along its object's forward axis (tip it down 90 degrees to look at the ground) and shows
// `orthographicSize` metres above and below the centre of the map.
#include "engine/core/component.hpp"

#include <glm/glm.hpp>

namespace engine {

class MinimapCamera : public Component {
public:
    float orthographicSize = 40.0f; // metres from the map's centre to its top edge
    float nearClip = 0.3f;          // metres
    float farClip = 500.0f;         // metres

    // World to view space, left-handed (x right, y up, z forward).
    glm::mat4 viewMatrix() const;
    // View to clip space for a map of `aspect` width / height (1 for a square map).
    glm::mat4 projectionMatrix(float aspect = 1.0f) const;
    // Where a world point falls on the map: x, y from 0 to 1 from the map's lower-left corner.
    glm::vec2 worldToMapPoint(glm::vec3 worldPoint, float aspect = 1.0f) const;
    // The same for several points of one frame, the matrices built once: mapPoint(worldToClip(a), p)
    // equals worldToMapPoint(p, a) to the bit.
    glm::mat4 worldToClip(float aspect = 1.0f) const;
    static glm::vec2 mapPoint(const glm::mat4& worldToClip, glm::vec3 worldPoint);

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);
};

} // namespace engine
