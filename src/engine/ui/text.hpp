#pragma once
// A line or block of text drawn inside its object's RectTransform. Texts never catch pointers.
#include "engine/core/component.hpp"

#include <glm/glm.hpp>
#include <string>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Component {
public:
    std::string text;                        // UTF-8, e.g. "00:05:00"
    float fontSize = 36.0f;                  // canvas units (pixels at the reference resolution)
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f}; // RGBA, 0..1 each
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // Breaks lines (at spaces, inside a word only when it is wider than the rectangle) to fit the
    // rectangle's width; the block of lines is aligned as a whole.
    bool wrap = false;

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c) {
        c.field("text", &Text::text);
        c.field("fontSize", &Text::fontSize);
        c.field("color", &Text::color);
        c.field("alignment", &Text::alignment);
        c.field("wrap", &Text::wrap);
    }
};

} // namespace engine
