#pragma once
// The HUD minimap: shows the view of one chosen minimap camera (the active drone's), with the items of
// its highlighted set marked. The renderer draws it; the game only chooses the camera and adds items.
// Destroyed cameras and items drop out on their own; inactive items stay in the set but are not drawn.
#include "engine/core/component.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/effects/minimap_item.hpp"

#include <vector>

namespace engine {

class Minimap : public Component {
public:
    // Shows `camera`'s view from now on. An empty reference logs a warning and shows no camera.
    void showCamera(Ref<MinimapCamera> camera);
    // The camera shown, or nullptr.
    MinimapCamera* shownCamera() const;

    // Adds an item to the highlighted set (once; adding it again changes nothing). An empty reference
    // logs a warning.
    void addHighlightedItem(Ref<MinimapItem> item);
    bool isHighlighted(const MinimapItem& item) const;
    // The live items of the set, in the order they were added.
    std::vector<MinimapItem*> highlightedItems() const;

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    Ref<MinimapCamera> camera_;
    std::vector<Ref<MinimapItem>> highlighted_;
};

} // namespace engine
