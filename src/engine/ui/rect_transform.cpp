/*
 * Computes where a UI rect sits from its anchors, pivot, offset and size, and writes that into the
 * local x and y of its Transform. A setter first brings the layout up to date with refresh, then
 * takes over moves made directly on the Transform, changes its field and runs applyTree on itself
 * and the rects below. writtenLocal_ remembers what layout last wrote, which is how such outside
 * moves are recognised. On an object that has a Canvas, the size and position come from the canvas
 * instead.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/exact_component.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void RectTransform::describe(ClassBuilder& c) {
    c.field(
        "anchorMin", [](const RectTransform& r) { return r.anchorMin(); },
        [](RectTransform& r, glm::vec2 anchor) { r.setAnchorMin(anchor); });
    c.field(
        "anchorMax", [](const RectTransform& r) { return r.anchorMax(); },
        [](RectTransform& r, glm::vec2 anchor) { r.setAnchorMax(anchor); });
    c.field(
        "pivot", [](const RectTransform& r) { return r.pivot(); },
        [](RectTransform& r, glm::vec2 pivot) { r.setPivot(pivot); });
    c.field(
        "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, glm::vec2 position) { r.setAnchoredPosition(position); });
    c.field(
        "sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, glm::vec2 size) { r.setSizeDelta(size); });
    c.field("size", [](const RectTransform& r) { return r.size(); });
    // Where it is drawn, in screen pixels from the lower-left corner: (left, bottom, right, top).
    c.field("screenRect", [](const RectTransform& r) {
        const UiRect rect = r.screenRect();
        return glm::vec4(rect.min.x, rect.min.y, rect.max.x, rect.max.y);
    });
}

void RectTransform::setAnchorMin(glm::vec2 anchor) {
    setAnchors(anchor, anchorMax_);
}

void RectTransform::setAnchorMax(glm::vec2 anchor) {
    setAnchors(anchorMin_, anchor);
}

// The anchored position and size delta keep their numbers, so new anchors can move and resize the
// rect on screen.
void RectTransform::setAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    refresh();
    adoptTransformMove();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    applyTree();
}

void RectTransform::setPivot(glm::vec2 pivot) {
    refresh();
    adoptTransformMove();
    pivot_ = pivot;
    applyTree();
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (drivenByCanvas()) {
        return glm::vec2(0.0f);
    }
    adoptTransformMove();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    refresh();
    // An outside move has to be taken over before the assignment. Left to applyTree, its offset
    // would be added to the new position.
    adoptTransformMove();
    anchoredPosition_ = position;
    applyTree();
}

void RectTransform::setSizeDelta(glm::vec2 size) {
    refresh();
    adoptTransformMove();
    sizeDelta_ = size;
    applyTree();
}

glm::vec2 RectTransform::size() const {
    if (const Canvas* own = exactComponent<Canvas>(gameObject())) {
        return own->size();
    }
    // With anchors 0 and 1 across a parent 1920 wide, a size delta of -40 gives a width of 1880.
    // With equal anchors the size delta is the size itself.
    return (anchorMax_ - anchorMin_) * parentFrame().size + sizeDelta_;
}

UiRect RectTransform::rect() const {
    const glm::vec2 extent = size();
    const glm::vec2 pivot = drivenByCanvas() ? glm::vec2(0.5f) : pivot_;
    // The pivot is the origin of the local rectangle: a 200x50 rect with pivot (0.5, 0) runs from
    // (-100, 0) to (100, 50).
    return {-pivot * extent, (glm::vec2(1.0f) - pivot) * extent};
}

// Same result as rect() when given the parent's actual size, but without asking up through the
// parents for it.
UiRect RectTransform::rectWithin(glm::vec2 parentSize) const {
    if (const Canvas* own = exactComponent<Canvas>(gameObject())) {
        const glm::vec2 extent = own->size();
        return {-0.5f * extent, 0.5f * extent};
    }
    const glm::vec2 extent = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return {-pivot_ * extent, (glm::vec2(1.0f) - pivot_) * extent};
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    refresh();
    const UiRect local = rect();
    const glm::mat4 toScreen = transform().localToWorld();
    const auto corner = [&toScreen](float x, float y) {
        const glm::vec4 point = toScreen * glm::vec4(x, y, 0.0f, 1.0f);
        return glm::vec2(point.x, point.y);
    };
    return {corner(local.min.x, local.min.y), corner(local.max.x, local.min.y),
            corner(local.max.x, local.max.y), corner(local.min.x, local.max.y)};
}

UiRect RectTransform::screenRect() const {
    const auto corners = screenCorners();
    // Rotation or a negative scale can make any corner the outermost one, so the bounds are taken
    // over all four.
    UiRect bounds{corners[0], corners[0]};
    for (const glm::vec2& corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

std::optional<glm::vec2> RectTransform::screenToLocal(glm::vec2 screenPoint) const {
    refresh();
    // Only the x and y columns matter for points in the rectangle's plane, so a zero z scale (a flat
    // marker) still maps back.
    const glm::mat4 toScreen = transform().localToWorld();
    const glm::vec2 xAxis(toScreen[0].x, toScreen[0].y);
    const glm::vec2 yAxis(toScreen[1].x, toScreen[1].y);
    const glm::vec2 offset = screenPoint - glm::vec2(toScreen[3].x, toScreen[3].y);
    const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    // An axis scaled to zero, or two parallel axes, cannot be inverted. The caller gets no point,
    // and containsScreenPoint then answers false.
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-10f) {
        return std::nullopt;
    }
    // Solves offset = x * xAxis + y * yAxis by Cramer's rule: axes (2, 0) and (0, 2) with offset
    // (10, 6) give determinant 4 and the local point (5, 3).
    return glm::vec2((offset.x * yAxis.y - yAxis.x * offset.y) / determinant,
                     (xAxis.x * offset.y - offset.x * xAxis.y) / determinant);
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
    const std::optional<glm::vec2> local = screenToLocal(screenPoint);
    return local && rect().contains(*local);
}

glm::vec3 RectTransform::position() const {
    refresh();
    return transform().position();
}

void RectTransform::setPosition(glm::vec3 screenPoint) {
    refresh();
    transform().setPosition(screenPoint);
    // The Transform turns the screen point into a local position, and the change from
    // writtenLocal_ becomes part of the anchored position, so the next layout keeps the rect here.
    adoptTransformMove();
}

Canvas* RectTransform::canvas() const {
    // The walk starts at the object itself, so a rect on a canvas object finds that canvas.
    for (GameObject* object = &gameObject(); object; object = object->parent()) {
        if (Canvas* found = exactComponent<Canvas>(*object)) {
            return found;
        }
    }
    return nullptr;
}

void RectTransform::layout() {
    refresh();
    applyTree();
}

void RectTransform::layoutIfPending() const {
    // Looks at this rect alone; unlike refresh, it neither updates the canvas nor searches for
    // pending ancestors.
    if (!applied_) {
        applyTree();
    }
}

void RectTransform::layoutChildrenOf(GameObject& object) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.child(i);
        if (const RectTransform* rect = exactComponent<RectTransform>(child)) {
            // applyTree goes on to the children by itself, so only objects without a rect are
            // descended into here.
            rect->applyTree();
        } else {
            layoutChildrenOf(child);
        }
    }
}

RectTransform::ParentFrame RectTransform::parentFrame() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) {
        return {};
    }
    // Checked before the rect: a parent with both components counts as a canvas, with a centred
    // pivot.
    if (const Canvas* canvas = exactComponent<Canvas>(*parent)) {
        return {canvas->size(), glm::vec2(0.5f)};
    }
    if (const RectTransform* rect = exactComponent<RectTransform>(*parent)) {
        return {rect->size(), rect->pivot_};
    }
    // Only the direct parent is looked at, so a plain object between two rects cuts the lower one
    // off from the size of the upper one.
    return {};
}

glm::vec2 RectTransform::anchorReference(const ParentFrame& parent) const {
    // The point between the anchors is chosen by the pivot. With both anchors at 1, a parent 1920
    // wide and a parent pivot of 0.5, the reference lies (1 - 0.5) * 1920 = 960 units right of the
    // parent's origin.
    const glm::vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return (anchorPoint - parent.pivot) * parent.size;
}

bool RectTransform::drivenByCanvas() const {
    return exactComponent<Canvas>(gameObject()) != nullptr;
}

void RectTransform::adoptTransformMove() const {
    // Before the first layout writtenLocal_ does not describe the Transform, so a difference from
    // it would mean nothing.
    if (!applied_ || drivenByCanvas()) {
        return;
    }
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 moved(local.x, local.y);
    if (moved != writtenLocal_) {
        // If layout wrote (100, 20) and the Transform now reads (130, 20), the anchored position
        // gains (30, 0).
        anchoredPosition_ += moved - writtenLocal_;
        writtenLocal_ = moved;
    }
}

void RectTransform::refresh() const {
    if (Canvas* owner = canvas()) {
        owner->ensureLayout();
    }
    // A rect that no layout has reached yet (added after its canvas was laid out) places itself, from
    // its topmost such ancestor down, so its Transform is right before anyone reads it.
    const RectTransform* topmostPending = nullptr;
    for (const GameObject* object = &gameObject(); object; object = object->parent()) {
        if (const RectTransform* rect = exactComponent<RectTransform>(*object); rect && !rect->applied_) {
            // The walk does not stop at the first match: the last one found is the topmost, and
            // its applyTree covers the others.
            topmostPending = rect;
        }
    }
    if (topmostPending) {
        topmostPending->applyTree();
    }
}

void RectTransform::applyTree() const {
    // Must come first, or the position written below would wipe out a move made on the Transform
    // since the last layout.
    adoptTransformMove();
    if (!drivenByCanvas()) {
        const glm::vec2 local = anchorReference(parentFrame()) + anchoredPosition_;
        Transform& own = transform();
        const glm::vec3 current = own.localPosition();
        if (current.x != local.x || current.y != local.y) {
            // Layout sets x and y only; z stays as others left it.
            own.setLocalPosition({local.x, local.y, current.z});
        }
        writtenLocal_ = local;
    }
    // Set for a rect on a canvas object too, though nothing was written for it; otherwise refresh
    // would find it pending every time.
    applied_ = true;
    layoutChildrenOf(gameObject());
}

} // namespace engine
