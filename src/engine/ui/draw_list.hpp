#pragma once
// What the renderer draws of the UI in one frame: every visible image and text, back to front, with
// its corners already in screen pixels (origin at the lower-left corner, y up).
#include "engine/ui/text.hpp"

#include <array>
#include <glm/glm.hpp>
#include <string>

namespace engine {

enum class UiDrawKind { Image, Text };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    // Images: the filled part of the rectangle; texts: the whole layout rectangle. Lower-left,
    // lower-right, upper-right, upper-left before rotation.
    std::array<glm::vec2, 4> corners{};
    // Images: the horizontal range of the sprite to map onto the corners (0..1 for a full fill).
    float uvLeft = 0.0f;
    float uvRight = 1.0f;
    glm::vec4 color{1.0f};
    std::string sprite;      // images; empty for a plain colour
    std::string text;        // texts
    float fontPixels = 0.0f; // texts: glyph height in screen pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = false; // texts: lines broken to fit the rectangle's width
    int canvasSortOrder = 0;
};

} // namespace engine
