/*
 * Turns pointer events into press, release and click callbacks: pressingPointer_ names the pointer
 * that holds the button, -1 for none, and clickArmed_ carries a finished press over to the click
 * event that follows it.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::describe(ClassBuilder& c) {
    c.field("interactable", &Button::interactable);
    c.field("pressed", [](const Button& b) { return b.pressed(); });
}

void Button::onDisable() {
    clickArmed_ = false;
    if (pressed()) {
        // Cleared before the callback, so a listener that asks pressed() already sees the button
        // released.
        pressingPointer_ = -1;
        onRelease.invoke();
    }
}

void Button::onPointerDown(const PointerEvent& event) {
    clickArmed_ = false;
    if (!interactable || pressed()) {
        return;
    }
    pressingPointer_ = event.pointerId;
    onPress.invoke();
}

void Button::onPointerUp(const PointerEvent& event) {
    // A pointer whose press was ignored, or was ended early by onDisable, does not match.
    if (pressingPointer_ != event.pointerId) {
        return;
    }
    pressingPointer_ = -1;
    onRelease.invoke();
    clickArmed_ = true;
}

void Button::onPointerClick(const PointerEvent&) {
    if (!clickArmed_ || !interactable) {
        return;
    }
    clickArmed_ = false;
    onClick.invoke();
}

} // namespace engine
