/*
 * Keeps the minimap's chosen camera and highlighted set as Ref handles, which read as empty once
 * their target is destroyed. Reading skips empty entries but leaves them in place; they are
 * dropped only when another item is added, so the stored list can be longer than the one handed
 * out.
 */
#include "engine/effects/minimap.hpp"

#include "engine/log/log.hpp"

#include <algorithm>

namespace engine {

void Minimap::describe(ClassBuilder& c) {
    c.field("shownCamera", [](const Minimap& m) { return Ref<MinimapCamera>(m.shownCamera()); });
    c.field("highlightedItems", [](const Minimap& m) {
        std::vector<Ref<MinimapItem>> items;
        for (MinimapItem* item : m.highlightedItems()) {
            items.emplace_back(item);
        }
        return items;
    });
}

void Minimap::showCamera(Ref<MinimapCamera> camera) {
    if (!camera) {
        log::warning("Minimap on \"" + gameObject().name() + "\": no minimap camera to show");
    }
    // An empty reference is stored too, which clears the camera shown before.
    camera_ = camera;
}

MinimapCamera* Minimap::shownCamera() const {
    return camera_.get();
}

void Minimap::addHighlightedItem(Ref<MinimapItem> item) {
    if (!item) {
        log::warning("Minimap on \"" + gameObject().name() + "\": no minimap item to highlight");
        return;
    }
    // Dead entries go first, or the list would keep growing as items are destroyed and new ones
    // added.
    std::erase_if(highlighted_, [](const Ref<MinimapItem>& entry) { return !entry; });
    if (!isHighlighted(*item)) {
        highlighted_.push_back(item);
    }
}

bool Minimap::isHighlighted(const MinimapItem& item) const {
    return std::any_of(highlighted_.begin(), highlighted_.end(),
                       [&item](const Ref<MinimapItem>& entry) { return entry.get() == &item; });
}

std::vector<MinimapItem*> Minimap::highlightedItems() const {
    std::vector<MinimapItem*> items;
    for (const Ref<MinimapItem>& entry : highlighted_) {
        if (MinimapItem* item = entry.get()) {
            items.push_back(item);
        }
    }
    return items;
}

} // namespace engine
