#pragma once
// A second placement of a UI rect for portrait screens (taller than wide). The canvas above applies
// `portrait` or `landscape` to the object's RectTransform each time it lays its tree out, so one
// authored HUD serves both orientations; objects without this component keep their one placement.
#include "engine/core/component.hpp"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

// The layout values of a RectTransform (rect_transform.hpp).
struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    static Placement of(const RectTransform& rect);
    void applyTo(RectTransform& rect) const;
};

class PortraitPlacement : public Component {
public:
    Placement landscape; // the authored placement, for screens at least as wide as tall
    Placement portrait;

    // Writes the placement for the screen's orientation into the object's RectTransform.
    void apply(bool portraitScreen) const;

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);
};

} // namespace engine
