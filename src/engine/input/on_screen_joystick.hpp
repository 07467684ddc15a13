#pragma once
// A touch joystick fixed on the screen. It sits on a UI object whose RectTransform is the joystick's
// area and whose Image (raycastTarget on) catches the press; `knob` is a child rect anchored at the
// area's centre. While pressed, the offset of the pointer from the area's centre divided by the radius
// (half the area's width across, half its height up) is the deflection, limited to length 1; the
// knob follows it. On release, or when the joystick is disabled, the deflection returns to 0.
//
// horizontal() and vertical() give the deflection in -1..1, right and up positive. With an axis's snap
// option on, that axis reads -1, 0 or 1: 0 while the deflection points within 22.5 degrees of the other
// axis, otherwise its sign, which makes eight directions when both snap.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/pointer_handler.hpp"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

class OnScreenJoystick : public Component, public PointerHandler {
public:
    Ref<RectTransform> knob;  // the moving part; nothing moves when absent
    float handleRange = 1.0f; // knob travel as a fraction of the radius, typically 1
    float deadZone = 0.0f;    // deflections shorter than this (0..1) read as 0
    bool snapHorizontal = false;
    bool snapVertical = false;

    float horizontal() const;
    float vertical() const;
    // The deflection before snapping, length at most 1.
    glm::vec2 deflection() const { return deflection_; }
    bool held() const { return pointer_ >= 0; }

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

private:
    void follow(glm::vec2 screenPoint);
    void recentre();
    void placeKnob();

    glm::vec2 deflection_{0.0f};
    int pointer_ = -1;
};

} // namespace engine
