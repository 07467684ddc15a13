#pragma once
// A marker that the minimap draws at its object's position: an icon in a colour. Items in the minimap's
// highlighted set are drawn on top and kept at the map's edge when they are off the map.
#include "engine/core/component.hpp"

#include <glm/glm.hpp>
#include <string>

namespace engine {

class MinimapItem : public Component {
public:
    std::string icon = "dot"; // name of the icon picture
    glm::vec4 color{1.0f};    // red, green, blue, alpha, each 0..1
    float size = 16.0f;       // pixels on the map

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c) {
        c.field("icon", &MinimapItem::icon);
        c.field("color", &MinimapItem::color);
        c.field("size", &MinimapItem::size);
    }
};

} // namespace engine
