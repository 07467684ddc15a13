#pragma once
// Translucent panels drawn inside one another (a card over the dimming quad, a button's plate on its card)
// would blend each pixel they share once per panel. stackPanels() finds such pairs and gives the same
// picture with those pixels blended once: the panel below keeps only the pieces around the one above,
// which takes the colour the two make together (opaque when either is).
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine::render {

// One thing the UI draws, in draw order, as the screen rectangle it covers.
struct UiLayer {
    glm::vec2 low;
    glm::vec2 high;
    glm::vec4 colour; // straight alpha
    bool panel;       // a plain rectangle of one colour that fills `low`..`high` exactly
};

struct PanelStack {
    struct Piece {
        std::size_t layer;
        glm::vec2 low;
        glm::vec2 high;
    };
    std::vector<glm::vec4> colours; // by layer: the colour to draw it in
    std::vector<bool> changed;      // by layer: merged with one above or below; drawn with hard edges
    std::vector<bool> split;        // by layer: drawn as its pieces instead of whole
    std::vector<Piece> pieces;      // of the split layers, by layer
};

// `layer` drawn with `colour` over what `under` already blended, as one blend.
glm::vec4 blendedOver(const glm::vec4& under, const glm::vec4& colour);

void stackPanels(std::span<const UiLayer> layers, PanelStack& stack);

} // namespace engine::render
