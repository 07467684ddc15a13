/*
 * Keeps short-lived copies of the stopMarkers templates in the traffic until the red lamp shows.
 * onFrame swaps them for new ones once they are too old, and release, also run on disabling,
 * clears whatever is placed.
 */
#include "content/crossing_stop_line.hpp"

#include "engine/core/engine.hpp"

namespace content {

void CrossingStopLine::onFrame() {
    if (redLamp && redLamp->activeSelf()) {
        release();
        return;
    }
    const double now = engine().time().time;
    // An empty list skips the wait, so copies are placed on the first frame without red and again
    // once red goes out.
    if (!placed_.empty() && now - placedAt_ < kReplaceSeconds) {
        return;
    }
    release();
    for (const engine::Ref<engine::GameObject>& marker : stopMarkers) {
        if (!marker) {
            continue;
        }
        engine::GameObject& copy = engine().instantiate(*marker, marker->parent());
        copy.setActive(true);
        placed_.push_back(copy);
    }
    placedAt_ = now;
}

void CrossingStopLine::onDisable() {
    release();
}

void CrossingStopLine::release() {
    for (const engine::Ref<engine::GameObject>& copy : placed_) {
        if (copy) {
            copy->setActive(false);
            copy->destroy();
        }
    }
    placed_.clear();
}

void CrossingStopLine::describe(engine::ClassBuilder& c) {
    c.field("redLamp", &CrossingStopLine::redLamp);
    c.field("stopMarkers", &CrossingStopLine::stopMarkers);
}

} // namespace content
