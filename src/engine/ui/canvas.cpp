/*
 * Works out the scale from the screen and the settings, writes it with the screen centre into the
 * canvas's Transform, then lays out the tree below. Setters that affect the scale go through
 * markDirty, which lays out at once on an active canvas and otherwise leaves the flag for later. A
 * changed screen is noticed by its generation number, which both the cached size and the last
 * layout remember.
 */
#include "engine/ui/canvas.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/portrait_placement.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::describe(ClassBuilder& c) {
    c.field(
        "sortOrder", [](const Canvas& canvas) { return canvas.sortOrder(); },
        [](Canvas& canvas, int order) { canvas.setSortOrder(order); });
    c.field("referenceResolution", [](const Canvas& canvas) { return canvas.referenceResolution(); });
    c.field("scaleFactor", [](const Canvas& canvas) { return canvas.scaleFactor(); });
}

void Canvas::onEnable() {
    engine().system<UiSystem>().registerCanvas(*this);
    layoutNow();
}

void Canvas::onDisable() {
    // The system may already be gone when a canvas is disabled, so a null result is accepted here,
    // unlike in onEnable.
    if (UiSystem* ui = engine().findSystem<UiSystem>()) {
        ui->unregisterCanvas(*this);
    }
}

void Canvas::setScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    markDirty();
}

namespace {

bool usableResolution(glm::vec2 resolution) {
    // NaN fails these comparisons too, and the lower bound keeps scaleFactor from dividing by
    // zero.
    if (resolution.x >= 1.0f && resolution.y >= 1.0f) {
        return true;
    }
    log::warning("Canvas reference resolution must be at least 1x1; keeping the previous one");
    return false;
}

} // namespace

void Canvas::setReferenceResolution(glm::vec2 resolution) {
    if (usableResolution(resolution)) {
        referenceResolution_ = resolution;
        markDirty();
    }
}

glm::vec2 Canvas::portraitReferenceResolution() const {
    // Testing x is enough: the setter accepts nothing below 1 on either side, so 0 can only mean
    // unset.
    return portraitReferenceResolution_.x > 0.0f ? portraitReferenceResolution_ : referenceResolution_;
}

void Canvas::setPortraitReferenceResolution(glm::vec2 resolution) {
    if (usableResolution(resolution)) {
        portraitReferenceResolution_ = resolution;
        markDirty();
    }
}

bool Canvas::portrait() const {
    const Screen& screen = engine().system<Screen>();
    return screen.height() > screen.width();
}

void Canvas::setMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
    markDirty();
}

void Canvas::setConstantScaleFactor(float factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0f)) {
        log::warning("Canvas scale factor must be positive; keeping the previous one");
        return;
    }
    constantScaleFactor_ = factor;
    markDirty();
}

float Canvas::scaleFactor() const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) {
        return constantScaleFactor_;
    }
    const Screen& screen = engine().system<Screen>();
    if (scaleMode_ == CanvasScaleMode::Expand) {
        const glm::vec2 reference = portrait() ? portraitReferenceResolution() : referenceResolution_;
        // A 1280x1024 screen with a 1920x1080 reference gives ratios of about 0.667 and 0.948. The
        // smaller one is taken, and the canvas becomes 1920x1536 units.
        return std::min(static_cast<float>(screen.width()) / reference.x,
                        static_cast<float>(screen.height()) / reference.y);
    }
    // Blending in log space keeps 2x wider and 2x taller symmetric around a match of 0.5.
    const float logWidth = std::log2(static_cast<float>(screen.width()) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(screen.height()) / referenceResolution_.y);
    // A 3840x1080 screen with a 1920x1080 reference gives logarithms 1 and 0; a match of 0.5 makes
    // the scale 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);
}

glm::vec2 Canvas::size() const {
    const Screen& screen = engine().system<Screen>();
    if (sizeGeneration_ != screen.generation()) {
        size_ = glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())) /
                scaleFactor();
        sizeGeneration_ = screen.generation();
    }
    return size_;
}

void Canvas::ensureLayout() {
    if (dirty_ || laidOutGeneration_ != engine().system<Screen>().generation()) {
        layoutNow();
    }
}

void Canvas::layoutNow() {
    const Screen& screen = engine().system<Screen>();
    // The flag and the generation are settled before any rect is touched. Applying a placement
    // calls RectTransform setters, which come back through ensureLayout, and with the canvas still
    // marked dirty that would start this layout again without end.
    dirty_ = false;
    laidOutGeneration_ = screen.generation();
    const float scale = scaleFactor();
    Transform& own = transform();
    own.setLocalPosition(
        {static_cast<float>(screen.width()) * 0.5f, static_cast<float>(screen.height()) * 0.5f, 0.0f});
    own.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    own.setLocalScale({scale, scale, 1.0f});
    std::vector<PortraitPlacement*> placements;
    gameObject().getComponentsInChildren<PortraitPlacement>(placements, true);
    for (const PortraitPlacement* placement : placements) {
        placement->apply(portrait());
    }
    // Runs after the placements, so the whole tree is laid out from the values they have just set.
    RectTransform::layoutChildrenOf(gameObject());
}

void Canvas::markDirty() {
    dirty_ = true;
    // The screen's generation has not changed, so without this reset size() would go on returning
    // the value for the old settings.
    sizeGeneration_ = 0;
    if (isActiveAndEnabled()) {
        layoutNow();
    }
}

} // namespace engine
