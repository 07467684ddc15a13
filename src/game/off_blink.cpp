/*
 * Stops its own object's Image from catching touches, which UIManager::PlayTheBlinkAnim switches
 * on before the blink.
 */
#include "game/off_blink.hpp"

#include "engine/ui/image.hpp"

void OffBlink::OffTheBlinkAnim() {
    if (auto* overlay = getComponent<engine::Image>()) {
        overlay->raycastTarget = false;
    }
}

void OffBlink::describe(engine::ClassBuilder& c) {
    c.operation("OffTheBlinkAnim", &OffBlink::OffTheBlinkAnim);
}
