#pragma once
// A pressable control. A press on the button (or on an image below it in the tree) fires onPress, the
// release of that press fires onRelease wherever the pointer is, and a release over the same button
// also fires onClick, after onRelease. One pointer holds the button at a time; a button disabled or
// deactivated while held fires onRelease at once, so a hold never sticks.
#include "engine/core/component.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Button final : public Component, public PointerHandler {
public:
    UiEvent onClick;
    UiEvent onPress;
    UiEvent onRelease;
    bool interactable = true; // a button that is not ignores presses (it still blocks what is behind)

    bool pressed() const { return pressingPointer_ >= 0; }

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;

private:
    int pressingPointer_ = -1;
    bool clickArmed_ = false; // the last release ended this button's own press
};

} // namespace engine
