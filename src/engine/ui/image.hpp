#pragma once
// A picture (or a plain colour) filling its object's RectTransform. Drawn while its object is active
// and the component enabled (Component::setEnabled); with raycastTarget on it also catches pointers,
// which hides from them everything drawn behind it.
#include "engine/core/component.hpp"

#include <glm/glm.hpp>
#include <string>

namespace engine {

// Where a partial fill starts.
enum class FillOrigin { Left, Right };

class Image final : public Component {
public:
    std::string sprite;      // sprite name, e.g. "ArrowUp"; empty draws the plain colour
    glm::vec4 color{1.0f};   // RGBA, 0..1 each
    float fillAmount = 1.0f; // shown share of the width, 0..1 (clamped when drawn)
    FillOrigin fillOrigin = FillOrigin::Left;
    bool raycastTarget = true; // catches pointers (touch target)

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c) {
        c.field("sprite", &Image::sprite);
        c.field("color", &Image::color);
        c.field("fillAmount", &Image::fillAmount);
        c.field("fillOrigin", &Image::fillOrigin);
        c.field("raycastTarget", &Image::raycastTarget);
    }
};

} // namespace engine
