#pragma once
// A horizontal slider: a value between minValue and maxValue, set by code or by pressing and dragging
// across the slider's RectTransform (left end = minimum). onValueChanged fires once per actual change,
// with the new value; setting the value it already has fires nothing.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Image;
class RectTransform;

class Slider : public Component, public PointerHandler {
public:
    UiValueEvent onValueChanged;
    bool interactable = true;
    // Optional visuals kept in step with the value: the fill image's fillAmount and the handle's
    // horizontal anchors follow the normalised value.
    Ref<Image> fill;
    Ref<RectTransform> handle;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // A reversed range is swapped; the value is clamped into the new range (notifying if it moves).
    void setRange(float minValue, float maxValue);
    float value() const { return value_; }
    // Clamped into the range; notifies when the clamped value differs from the current one.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value as a fraction of the range, 0..1 (0 for an empty range).
    float normalizedValue() const;

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

    void onStart() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerDrag(const PointerEvent& event) override;

private:
    bool assign(float value);
    void setFromPointer(glm::vec2 screenPoint);
    void updateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

} // namespace engine
