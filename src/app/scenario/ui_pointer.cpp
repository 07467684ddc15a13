/*
 * Turns an object into a screen point and feeds pointer presses and releases to the engine's
 * input. A press returns its point, so the caller can release at the same place even if the object
 * has since moved.
 */
#include "app/scenario/ui_pointer.hpp"

#include "engine/input/input_feed.hpp"
#include "engine/ui/rect_transform.hpp"

namespace scenario {

glm::vec2 screenCentreOf(const engine::GameObject& object) {
    if (const auto* rect = object.getComponent<engine::RectTransform>()) {
        return rect->screenRect().center();
    }
    // Only x and y are kept: (120, 80, 5) gives (120, 80).
    return glm::vec2(object.transform().position());
}

glm::vec2 pointerDownOn(engine::Engine& engine, const engine::GameObject& object) {
    const glm::vec2 point = screenCentreOf(object);
    engine.system<engine::InputFeed>().take(
        engine::PointerInput{engine::PointerPhase::Down, kScriptPointer, point});
    return point;
}

void pointerUpAt(engine::Engine& engine, glm::vec2 screenPoint) {
    engine.system<engine::InputFeed>().take(
        engine::PointerInput{engine::PointerPhase::Up, kScriptPointer, screenPoint});
}

} // namespace scenario
