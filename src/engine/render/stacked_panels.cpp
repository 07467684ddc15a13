/*
 * Finds panels that lie wholly inside a panel drawn earlier and merges the blending of the pixels
 * they share. stackPanels() walks the layers in draw order, cuts the upper panel's rectangle out
 * of the lower one and gives the upper one the combined colour. Since lower layers are settled
 * first, a merged colour carries on into panels nested deeper.
 */
#include "engine/render/stacked_panels.hpp"

#include <algorithm>

namespace engine::render {
namespace {

struct Rect {
    glm::vec2 low;
    glm::vec2 high;
};

// Strict comparisons: rectangles that only share an edge, such as x 0..2 and x 2..4, do not
// overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

// Shared edges count as inside, so a rectangle contains itself.
bool contains(const Rect& outer, const Rect& inner) {
    return outer.low.x <= inner.low.x && outer.low.y <= inner.low.y && inner.high.x <= outer.high.x &&
           inner.high.y <= outer.high.y;
}

// `outer` without `hole` (which lies inside it): the bands above and below it, then beside it.
void cutOut(const Rect& outer, const Rect& hole, std::vector<Rect>& out) {
    // Drops bands without area, which arise where the hole touches an edge of `outer`.
    const auto keep = [&out](glm::vec2 low, glm::vec2 high) {
        if (low.x < high.x && low.y < high.y) {
            out.push_back({low, high});
        }
    };
    // For an outer 0,0..10,10 and a hole 2,3..4,5 the four bands are 0,0..10,3, then 0,5..10,10,
    // then 0,3..2,5 and 4,3..10,5. They do not overlap, so no pixel is blended twice.
    keep(outer.low, {outer.high.x, hole.low.y});
    keep({outer.low.x, hole.high.y}, outer.high);
    keep({outer.low.x, hole.low.y}, {hole.low.x, hole.high.y});
    keep({hole.high.x, hole.low.y}, {outer.high.x, hole.high.y});
}

} // namespace

glm::vec4 blendedOver(const glm::vec4& under, const glm::vec4& colour) {
    const float alpha = colour.a + under.a * (1.0f - colour.a);
    // Both colours are fully transparent here, and the division below would be by zero.
    if (alpha <= 0.0f) {
        return colour;
    }
    // Weighs each colour by the alpha it contributes and divides by the total to return to
    // straight alpha. White at 0.5 over black at 0.5 gives alpha 0.75 and a grey of 0.5 / 0.75,
    // about 0.67.
    const glm::vec3 rgb =
        (glm::vec3(colour) * colour.a + glm::vec3(under) * under.a * (1.0f - colour.a)) / alpha;
    return {rgb, alpha};
}

void stackPanels(std::span<const UiLayer> layers, PanelStack& stack) {
    const std::size_t count = layers.size();
    // The caller's stack may hold an earlier result, so its lists are sized and reset here; the
    // colours are overwritten layer by layer below.
    stack.colours.resize(count);
    stack.changed.assign(count, false);
    stack.split.assign(count, false);
    stack.pieces.clear();
    // Each panel's pieces: itself until a panel above takes a hole out of it.
    std::vector<std::vector<Rect>> pieces(count);
    std::vector<Rect> cut;
    for (std::size_t j = 0; j < count; ++j) {
        stack.colours[j] = layers[j].colour;
        if (!layers[j].panel) {
            continue;
        }
        const Rect above{layers[j].low, layers[j].high};
        pieces[j].push_back(above);
        // Only the nearest layer below that it overlaps may merge with it: nothing drawn between them may
        // touch the pixels whose blending moves up to it.
        for (std::size_t i = j; i-- > 0;) {
            // A panel is tested by the pieces it has left, so a hole already given to another
            // panel no longer counts as touching.
            const bool touches =
                layers[i].panel ? std::any_of(pieces[i].begin(), pieces[i].end(),
                                              [&above](const Rect& piece) { return overlap(piece, above); })
                                : overlap({layers[i].low, layers[i].high}, above);
            if (!touches) {
                continue;
            }
            if (!layers[i].panel) {
                break;
            }
            // One piece has to hold the whole upper panel. A panel that straddles two pieces, or
            // sticks out of the lower panel, is left to blend as usual.
            const auto holder = std::find_if(pieces[i].begin(), pieces[i].end(),
                                             [&above](const Rect& piece) { return contains(piece, above); });
            if (holder != pieces[i].end()) {
                cut.clear();
                cutOut(*holder, above, cut);
                pieces[i].erase(holder);
                pieces[i].insert(pieces[i].end(), cut.begin(), cut.end());
                // The lower colour may itself be a merged one, so the innermost of three nested
                // panels ends up with the blend of all three.
                stack.colours[j] = blendedOver(stack.colours[i], stack.colours[j]);
                stack.changed[i] = true;
                stack.changed[j] = true;
                stack.split[i] = true;
            }
            break;
        }
    }
    // Pieces are gathered only now because a later panel can still cut an earlier one. A panel
    // covered exactly is split with no pieces, so nothing of it is left to draw.
    for (std::size_t i = 0; i < count; ++i) {
        if (stack.split[i]) {
            for (const Rect& piece : pieces[i]) {
                stack.pieces.push_back({i, piece.low, piece.high});
            }
        }
    }
}

} // namespace engine::render
