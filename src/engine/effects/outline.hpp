#pragma once
// The outline-highlight effect on an object: while the component is enabled and `highlighted` is on,
// the renderer draws a coloured outline around the object's meshes (and their descendants') with an
// animated overlay texture whose tiling is `overlayTextureScale`. Content pulses the scale with a tween.
#include "engine/core/component.hpp"

#include <glm/glm.hpp>

namespace engine {

class Outline final : public Component {
public:
    bool highlighted = false;
    float overlayTextureScale = 1.0f;        // tiling of the overlay texture; typical 1..8
    glm::vec4 color{1.0f, 0.8f, 0.0f, 1.0f}; // red, green, blue, alpha, each 0..1
    float width = 2.0f;                      // pixels

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

    // Enabled, on an active object, and highlighted: the renderer draws it.
    bool shows() const;
};

} // namespace engine
