#pragma once
// The root of a screen-space UI tree. It covers the whole screen and scales its tree from canvas units
// (pixels of the reference resolution) to screen pixels. A canvas sits on a root object: it drives that
// object's Transform (position = screen centre in pixels, scale = scaleFactor), so every UI object's
// Transform position below it is a screen point in pixels from the lower-left corner.
// Canvases draw in ascending sort order; equal orders draw in the order they were enabled. Each layout
// first gives every PortraitPlacement below the canvas the placement of the screen's orientation.
#include "engine/core/component.hpp"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit is constantScaleFactor() pixels
    ScaleWithScreenSize, // the reference resolution is stretched to the screen (see matchWidthOrHeight)
    Expand,              // the largest scale at which the whole reference fits: the canvas is at least the
                         // reference on both sides (the portrait reference on a portrait screen)
};

class Canvas final : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(CanvasScaleMode mode);
    // Canvas size in units at which one unit is one pixel; typically 1920x1080.
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(glm::vec2 resolution);
    // Expand mode on a screen taller than wide; typically 1080x1920. Until set, the reference itself.
    glm::vec2 portraitReferenceResolution() const;
    void setPortraitReferenceResolution(glm::vec2 resolution);
    // The screen is taller than it is wide: the tree takes its PortraitPlacements.
    bool portrait() const;
    // 0 follows the screen's width, 1 its height, between blends them geometrically; default 0.5.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float match);
    // Pixels per unit in ConstantPixelSize mode; default 1.
    float constantScaleFactor() const { return constantScaleFactor_; }
    void setConstantScaleFactor(float factor);
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit at the current screen size.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units: the screen size divided by scaleFactor().
    glm::vec2 size() const;

    // Lays the tree out again if the screen was resized or a setting changed since the last layout.
    void ensureLayout();
    // Lays out the canvas transform and every rect transform below it now.
    void layoutNow();

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    void markDirty();

    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{1920.0f, 1080.0f};
    glm::vec2 portraitReferenceResolution_{0.0f}; // 0: the same as referenceResolution_
    float matchWidthOrHeight_ = 0.5f;
    float constantScaleFactor_ = 1.0f;
    int sortOrder_ = 0;
    std::uint64_t laidOutGeneration_ = 0;
    bool dirty_ = true;
    // size() as worked out for the screen of generation sizeGeneration_ (0: none), with these settings:
    // every UI rect asks for it through its parents.
    mutable glm::vec2 size_{0.0f};
    mutable std::uint64_t sizeGeneration_ = 0;
};

} // namespace engine
