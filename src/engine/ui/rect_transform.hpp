#pragma once
// The layout rectangle of a UI object below a Canvas, in canvas units (pixels of the canvas's reference
// resolution).
//
// Layout: the parent's rectangle P (the canvas's, the parent's RectTransform's, or an empty one at the
// parent's origin for a plain object) gives the anchor rectangle from anchorMin..anchorMax (fractions
// of P). The rectangle's size is the anchor rectangle's size plus sizeDelta; its pivot (a fraction of
// its own size) sits at anchoredPosition from the point of the anchor rectangle selected by the pivot.
//
// Transform: the object's Transform carries the result. Its local position is the pivot relative to
// the parent's pivot, so its world position() is the pivot as a screen point in pixels from the
// lower-left corner (z is kept as set and plays no part in layout). Game code may move the object
// through its Transform (setPosition to a screen point) or through anchoredPosition: a move made
// through the Transform is taken into anchoredPosition the next time this rect is read or laid out,
// so the two stay consistent. Rotation and scale are the Transform's own and apply about the pivot.
#include "engine/core/component.hpp"
#include "engine/ui/ui_rect.hpp"

#include <array>
#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    // Fractions of the parent's rectangle, 0..1; both (0.5, 0.5) by default: a fixed-size rectangle
    // around the parent's centre. Equal min and max keep the size at sizeDelta.
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(glm::vec2 anchor);
    void setAnchorMax(glm::vec2 anchor);
    void setAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    // Fraction of the own size, (0.5, 0.5) for the centre.
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 pivot);
    // Pivot offset from its anchor point, canvas units.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);
    // Size added to the anchor rectangle's, canvas units; the full size when the anchors coincide.
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 size);

    // Width and height in canvas units.
    glm::vec2 size() const;
    // The rectangle in the object's own units, relative to its pivot.
    UiRect rect() const;
    // rect() for a parent rectangle of `parentSize`, without looking the parent up (for tree walks).
    UiRect rectWithin(glm::vec2 parentSize) const;
    // The four corners in screen pixels, after the Transform's rotation and scale: lower-left,
    // lower-right, upper-right, upper-left of the unrotated rectangle.
    std::array<glm::vec2, 4> screenCorners() const;
    // The axis-aligned bounds of screenCorners().
    UiRect screenRect() const;
    // A screen point in the object's own units (compare with rect()); empty when the Transform's scale
    // collapses the rectangle to a line or a point.
    std::optional<glm::vec2> screenToLocal(glm::vec2 screenPoint) const;
    bool containsScreenPoint(glm::vec2 screenPoint) const;

    // The pivot as a screen point in pixels (z as set); the same as transform().position().
    glm::vec3 position() const;
    void setPosition(glm::vec3 screenPoint);

    // The canvas above this object, or nullptr outside any canvas.
    Canvas* canvas() const;
    // Writes this rect and every rect below it into their Transforms now.
    void layout();
    // Lays this rect out if no layout has reached it yet; cheap otherwise (for per-frame walks).
    void layoutIfPending() const;
    // Lays out the rects below `object` (through plain objects too); used by Canvas.
    static void layoutChildrenOf(GameObject& object);

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    struct ParentFrame {
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.5f};
    };
    ParentFrame parentFrame() const;
    glm::vec2 anchorReference(const ParentFrame& parent) const;
    bool drivenByCanvas() const;
    // Takes a move made through the Transform since the last layout into anchoredPosition.
    void adoptTransformMove() const;
    void refresh() const;
    void applyTree() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    // Layout state kept in step with the Transform by const reads, hence mutable.
    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable glm::vec2 writtenLocal_{0.0f};
    mutable bool applied_ = false;
};

} // namespace engine
