/*
 * Turns pointer events on one UI rect into a two-axis deflection and shows it with a knob. A press
 * claims the stick for its pointer id, and other pointers are ignored until that id is released.
 * Presses and drags run through follow(), releases and disabling through recentre(); both write
 * deflection_ and then place the knob from it. Snapping is applied only when an axis is read, so
 * the knob still moves smoothly.
 */
#include "engine/input/on_screen_joystick.hpp"

#include "engine/ui/rect_transform.hpp"

#include <cmath>

namespace engine {

void OnScreenJoystick::describe(ClassBuilder& c) {
    c.field("knob", &OnScreenJoystick::knob);
    c.field("handleRange", &OnScreenJoystick::handleRange);
    c.field("deadZone", &OnScreenJoystick::deadZone);
    c.field("snapHorizontal", &OnScreenJoystick::snapHorizontal);
    c.field("snapVertical", &OnScreenJoystick::snapVertical);
    c.field("horizontal", [](const OnScreenJoystick& j) { return j.horizontal(); });
    c.field("vertical", [](const OnScreenJoystick& j) { return j.vertical(); });
    c.field("held", [](const OnScreenJoystick& j) { return j.held(); });
}
namespace {

// sin(22.5 degrees): below this share of the deflection an axis snaps to 0.
constexpr float kSnapShare = 0.38268343f;

// For a deflection of (0.9, 0.3) the length is about 0.95 and the threshold 0.36, so x reads 1 and
// y reads 0. The test for zero matters at rest: with length 0 the comparison is 0 < 0, and the
// axis would otherwise read -1.
float snapped(float value, float length) {
    if (value == 0.0f || std::abs(value) < kSnapShare * length) {
        return 0.0f;
    }
    return value > 0.0f ? 1.0f : -1.0f;
}

} // namespace

float OnScreenJoystick::horizontal() const {
    return snapHorizontal ? snapped(deflection_.x, glm::length(deflection_)) : deflection_.x;
}

float OnScreenJoystick::vertical() const {
    return snapVertical ? snapped(deflection_.y, glm::length(deflection_)) : deflection_.y;
}

void OnScreenJoystick::onDisable() {
    if (held() || deflection_ != glm::vec2(0.0f)) {
        recentre();
    }
}

void OnScreenJoystick::onPointerDown(const PointerEvent& event) {
    if (held()) {
        return;
    }
    // Claimed before follow(), which may return early: the stick then still counts as held until
    // this pointer is released.
    pointer_ = event.pointerId;
    follow(event.position);
}

void OnScreenJoystick::onPointerDrag(const PointerEvent& event) {
    if (event.pointerId == pointer_) {
        follow(event.position);
    }
}

void OnScreenJoystick::onPointerUp(const PointerEvent& event) {
    if (event.pointerId == pointer_) {
        recentre();
    }
}

void OnScreenJoystick::follow(glm::vec2 screenPoint) {
    const RectTransform* area = getComponent<RectTransform>();
    if (!area) {
        return;
    }
    const UiRect rect = area->rect();
    const glm::vec2 radius = rect.size() * 0.5f;
    const std::optional<glm::vec2> local = area->screenToLocal(screenPoint);
    if (!local || radius.x <= 0.0f || radius.y <= 0.0f) {
        return;
    }
    // Dividing each axis by its own radius turns the ellipse into a unit circle: in a 200 by 100
    // area, 50 right and 25 up gives (0.5, 0.5).
    glm::vec2 offset = (*local - rect.center()) / radius;
    const float length = glm::length(offset);
    if (length > 1.0f) {
        offset /= length;
    }
    deflection_ = length < deadZone ? glm::vec2(0.0f) : offset;
    placeKnob();
}

void OnScreenJoystick::recentre() {
    pointer_ = -1;
    deflection_ = glm::vec2(0.0f);
    placeKnob();
}

void OnScreenJoystick::placeKnob() {
    RectTransform* moving = knob.get();
    const RectTransform* area = getComponent<RectTransform>();
    if (!moving || !area) {
        return;
    }
    moving->setAnchoredPosition(deflection_ * area->size() * 0.5f * handleRange);
}

} // namespace engine
