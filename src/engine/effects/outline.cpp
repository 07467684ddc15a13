/*
 * Works out from the flag and the component's active state, at each call, whether the outline
 * shows, so changing either needs no further step.
 */
#include "engine/effects/outline.hpp"

namespace engine {

void Outline::describe(ClassBuilder& c) {
    c.field("highlighted", &Outline::highlighted);
    c.field("overlayTextureScale", &Outline::overlayTextureScale);
    c.field("color", &Outline::color);
    c.field("width", &Outline::width);
    c.field("shows", [](const Outline& o) { return o.shows(); });
}

bool Outline::shows() const {
    return highlighted && isActiveAndEnabled();
}

} // namespace engine
