#pragma once
// What a UI control implements to receive pointer (mouse or touch) events from the UiSystem. A control
// is a Component that also derives from PointerHandler; the UiSystem gives a press to the first enabled
// handler on the object hit or on its parents, and sends that press's drags and release to it alone.
#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
    int pointerId = 0;        // the mouse is 0; touches carry the window's finger ids
    glm::vec2 position{0.0f}; // screen pixels from the lower-left corner
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // A press that hit this control.
    virtual void onPointerDown(const PointerEvent& event) { (void)event; }
    // The pressing pointer moved, wherever it is now.
    virtual void onPointerDrag(const PointerEvent& event) { (void)event; }
    // The pressing pointer was lifted, wherever it is now.
    virtual void onPointerUp(const PointerEvent& event) { (void)event; }
    // After onPointerUp, when the pointer was lifted over this same control.
    virtual void onPointerClick(const PointerEvent& event) { (void)event; }

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

} // namespace engine
