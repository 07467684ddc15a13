/*
 * Copies layout values between a RectTransform and a Placement, and writes the portrait or
 * landscape one into the object's rect.
 */
#include "engine/ui/portrait_placement.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Placement Placement::of(const RectTransform& rect) {
    // The values are matched by position, so their order must follow the fields of Placement.
    return {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(), rect.sizeDelta()};
}

void Placement::applyTo(RectTransform& rect) const {
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot(pivot);
    rect.setSizeDelta(sizeDelta);
    rect.setAnchoredPosition(anchoredPosition);
}

void PortraitPlacement::apply(bool portraitScreen) const {
    // An object without a RectTransform is left as it is.
    if (auto* rect = gameObject().getComponent<RectTransform>()) {
        (portraitScreen ? portrait : landscape).applyTo(*rect);
    }
}

void PortraitPlacement::describe(ClassBuilder& c) {
    c.field("portraitAnchoredPosition",
            [](const PortraitPlacement& p) { return p.portrait.anchoredPosition; });
    c.field("portraitSizeDelta", [](const PortraitPlacement& p) { return p.portrait.sizeDelta; });
}

} // namespace engine
