/*
 * Turns pointer positions and code calls into one clamped value and shows it on the optional fill
 * and handle. Changes go through assign, which clamps, stores and redraws; setValue adds the
 * notification, and pointer input ends in setValue too. The visuals are derived from
 * normalizedValue, so they must be refreshed whenever the value or the range changes.
 */
#include "engine/ui/slider.hpp"

#include "engine/ui/exact_component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void Slider::describe(ClassBuilder& c) {
    c.field("interactable", &Slider::interactable);
    c.field("fill", &Slider::fill);
    c.field("handle", &Slider::handle);
    c.field("minValue", [](const Slider& s) { return s.minValue(); });
    c.field("maxValue", [](const Slider& s) { return s.maxValue(); });
    // Written through setValue, so an edit by a tool is clamped and notifies as a call from code
    // does.
    c.field(
        "value", [](const Slider& s) { return s.value(); },
        [](Slider& s, float value) { s.setValue(value); });
    c.field("normalizedValue", [](const Slider& s) { return s.normalizedValue(); });
}

void Slider::setRange(float minValue, float maxValue) {
    if (maxValue < minValue) {
        std::swap(minValue, maxValue);
    }
    minValue_ = minValue;
    maxValue_ = maxValue;
    setValue(value_);
    // Needed even after setValue: a value that stays put returns early there, yet its fraction
    // moves. Value 1 is 1.0 of 0..1 but 0.5 of 0..2.
    updateVisuals();
}

void Slider::setValue(float value) {
    if (assign(value)) {
        onValueChanged.invoke(value_);
    }
}

void Slider::setValueWithoutNotify(float value) {
    assign(value);
}

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    return range > 0.0f ? (value_ - minValue_) / range : 0.0f;
}

void Slider::onStart() {
    // assign redraws on a change only, so the starting value has to be shown once here.
    updateVisuals();
}

void Slider::onPointerDown(const PointerEvent& event) {
    setFromPointer(event.position);
}

void Slider::onPointerDrag(const PointerEvent& event) {
    setFromPointer(event.position);
}

bool Slider::assign(float value) {
    if (!std::isfinite(value)) {
        return false;
    }
    // std::clamp requires min <= max, which is why setRange swaps a reversed pair before storing
    // it.
    const float clamped = std::clamp(value, minValue_, maxValue_);
    if (clamped == value_) {
        return false;
    }
    value_ = clamped;
    // Runs before setValue notifies, so listeners find value and visuals already updated.
    updateVisuals();
    return true;
}

void Slider::setFromPointer(glm::vec2 screenPoint) {
    if (!interactable) {
        return;
    }
    const RectTransform* area = exactComponent<RectTransform>(gameObject());
    if (!area) {
        return;
    }
    const std::optional<glm::vec2> local = area->screenToLocal(screenPoint);
    const UiRect rect = area->rect();
    if (!local || rect.size().x <= 0.0f) {
        return;
    }
    // With rect.min.x = -100, a width of 200 and a local x of 50 the fraction is 0.75, which gives
    // 7.5 in a range of 0..10. Points beyond the ends clamp to the minimum or maximum, so a drag
    // may leave the slider.
    const float fraction = std::clamp((local->x - rect.min.x) / rect.size().x, 0.0f, 1.0f);
    setValue(minValue_ + (maxValue_ - minValue_) * fraction);
}

void Slider::updateVisuals() {
    const float fraction = normalizedValue();
    if (Image* image = fill.get()) {
        image->fillAmount = fraction;
    }
    if (RectTransform* knob = handle.get()) {
        // Both x anchors get the same fraction, so the handle keeps its width from sizeDelta while
        // layout moves it along the parent; the y anchors stay as they were.
        knob->setAnchors({fraction, knob->anchorMin().y}, {fraction, knob->anchorMax().y});
    }
}

} // namespace engine
