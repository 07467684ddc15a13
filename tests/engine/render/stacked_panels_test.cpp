// Translucent panels inside one another blend their shared pixels once, into the same picture: the one
// below keeps the pieces around the one above, which takes their joint colour. Anything else drawn
// between them, or a panel only partly inside, keeps both as they are.
#include "engine/core/engine.hpp"
#include "engine/render/stacked_panels.hpp"
#include "engine/render/ui_renderer.hpp"
#include "support/offscreen_window.hpp"

#include <array>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::render::PanelStack;
using engine::render::UiLayer;

// The colours carry straight alpha. None of the three is opaque, so what lies below shows through
// and a skipped or doubled blend changes the result.
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kCard{0.1f, 0.15f, 0.3f, 0.8f};
constexpr glm::vec4 kPlate{0.9f, 0.2f, 0.2f, 0.6f};

// The last field marks the layer as a panel that may be merged. The text layers and the circle
// further down pass false there.
UiLayer panel(glm::vec2 low, glm::vec2 high, glm::vec4 colour) {
    return {low, high, colour, true};
}

// Sums the area of the pieces cut from one layer. Two overlapping pieces would count their shared
// part twice, so the total is compared with the exact area that should remain.
float area(const PanelStack& stack, std::size_t layer) {
    float total = 0.0f;
    for (const PanelStack::Piece& piece : stack.pieces) {
        if (piece.layer == layer) {
            total += (piece.high.x - piece.low.x) * (piece.high.y - piece.low.y);
        }
    }
    return total;
}

// The tolerance allows for float rounding, as the two sides reach the same colour by different
// sums.
void expectColour(const glm::vec4& actual, const glm::vec4& expected) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 1e-5f) << "channel " << c;
    }
}

// What blending `colour` over `under` does to a pixel: straight alpha, the window's blend function.
glm::vec4 blend(const glm::vec4& under, const glm::vec4& colour) {
    // For example kDim over (0.2, 0.7, 0.4, 1) gives (0.1, 0.35, 0.2), with alpha 0.5 + 1 * 0.5 =
    // 1.
    return {glm::vec3(colour) * colour.a + glm::vec3(under) * (1.0f - colour.a),
            colour.a + under.a * (1.0f - colour.a)};
}

// The joint colour is computed without knowing what it will be drawn on, so it has to hold for an
// opaque background and for a fully transparent one.
TEST(StackedPanels, TheJointColourBlendsLikeTheTwoOneAfterTheOther) {
    for (const glm::vec4 background :
         {glm::vec4(0.2f, 0.7f, 0.4f, 1.0f), glm::vec4(1.0f, 1.0f, 0.0f, 0.0f)}) {
        // The last two pairs are the ends of the range: an opaque lower colour hides the
        // background altogether, and a fully transparent one leaves the upper colour alone. For
        // kDim and kCard the joint alpha is 0.8 + 0.5 * 0.2 = 0.9.
        for (const auto& [under, over] :
             {std::pair{kDim, kCard}, std::pair{kCard, kPlate},
              std::pair{glm::vec4(0.3f, 0.3f, 0.3f, 1.0f), kPlate}, std::pair{glm::vec4(0.0f), kCard}}) {
            expectColour(blend(background, engine::render::blendedOver(under, over)),
                         blend(blend(background, under), over));
        }
    }
}

// The dim loses the card's area, 8000 - 2000 = 6000, and the card itself stays whole because
// nothing lies on it.
TEST(StackedPanels, ACardInsideTheDimmingQuadCutsItsHoleOutOfIt) {
    const std::vector<UiLayer> layers = {panel({0, 0}, {100, 80}, kDim), panel({20, 10}, {70, 50}, kCard)};
    PanelStack stack;
    engine::render::stackPanels(layers, stack);
    EXPECT_TRUE(stack.split[0]);
    EXPECT_FALSE(stack.split[1]);
    EXPECT_FLOAT_EQ(area(stack, 0), 100.0f * 80.0f - 50.0f * 40.0f);
    // A piece must lie wholly to one side of the card, which covers 20..70 by 10..50. Touching its
    // edge is allowed, hence the comparisons that include equality. The area check alone would not
    // notice a hole cut in the wrong place.
    for (const PanelStack::Piece& piece : stack.pieces) {
        const bool outside =
            piece.high.x <= 20 || piece.low.x >= 70 || piece.high.y <= 10 || piece.low.y >= 50;
        EXPECT_TRUE(outside) << piece.low.x << "," << piece.low.y;
    }
    // Around the card the dim is still blended by itself, so it keeps its own colour; the card now
    // has to bring the dim's share along.
    expectColour(stack.colours[0], kDim);
    expectColour(stack.colours[1], engine::render::blendedOver(kDim, kCard));
}

// The middle panel plays both parts: it takes the dim's colour in and is itself cut around the
// plate, which leaves 2000 - 100 = 1900.
TEST(StackedPanels, APlateOnACardOnTheDimTakesAllThreeColours) {
    const std::vector<UiLayer> layers = {panel({0, 0}, {100, 80}, kDim), panel({20, 10}, {70, 50}, kCard),
                                         panel({30, 20}, {40, 30}, kPlate)};
    PanelStack stack;
    engine::render::stackPanels(layers, stack);
    EXPECT_TRUE(stack.split[0]);
    EXPECT_TRUE(stack.split[1]);
    EXPECT_FLOAT_EQ(area(stack, 1), 50.0f * 40.0f - 10.0f * 10.0f);
    // The colours are joined from the bottom up, since blending depends on the order.
    expectColour(stack.colours[2],
                 engine::render::blendedOver(engine::render::blendedOver(kDim, kCard), kPlate));
}

TEST(StackedPanels, PanelsThatDoNotNestOrHaveSomethingBetweenStayAsTheyAre) {
    const UiLayer dim = panel({0, 0}, {100, 80}, kDim);
    const UiLayer card = panel({20, 10}, {70, 50}, kCard);
    // Lies within the card's 20..70 by 10..50. The card has to blend over this text, so the dim's
    // colour cannot be folded into the card.
    const UiLayer text{{25, 15}, {60, 30}, glm::vec4(1.0f), false};
    // Lies on the dim but clear of the card, so no pixel of the card has it in between.
    const UiLayer textBeside{{80, 60}, {95, 75}, glm::vec4(1.0f), false};
    const struct Case {
        const char* name;
        std::vector<UiLayer> layers;
        bool merged;
    } cases[] = {
        {"nested", {dim, card}, true},
        {"a text between that the card covers", {dim, text, card}, false},
        {"a text between beside the card", {dim, textBeside, card}, true},
        {"the card only partly inside", {dim, panel({90, 10}, {120, 50}, kCard)}, false},
        {"the card under the dim", {card, dim}, false},
        {"a circle below", {UiLayer{{0, 0}, {100, 80}, kDim, false}, card}, false},
        {"side by side", {panel({0, 0}, {10, 10}, kDim), panel({10, 0}, {20, 10}, kCard)}, false},
    };
    for (const Case& c : cases) {
        PanelStack stack;
        engine::render::stackPanels(c.layers, stack);
        // The last layer is the one that would take the joint colour, so it shows whether a merge
        // happened.
        const std::size_t top = c.layers.size() - 1;
        EXPECT_EQ(stack.changed[top], c.merged) << c.name;
        EXPECT_EQ(stack.pieces.empty(), !c.merged) << c.name;
        // The joint colours of merged panels are checked in the tests above; here an unmerged
        // panel must come out with the colour it went in with.
        if (!c.merged) {
            expectColour(stack.colours[top], c.layers[top].colour);
        }
    }
}

// Drawn by the UI renderer over a known colour, the merged card and the dim around it show the colours
// the two blends give one after the other.
TEST(StackedPanels, TheRendererDrawsTheSamePixels) {
    constexpr int kWidth = 160;
    constexpr int kHeight = 120;
    engine::Engine engine;
    const std::unique_ptr<engine::render::Window> window = test::openOffscreenWindow(engine, kWidth, kHeight);
    ASSERT_TRUE(window);
    // Declared after the window, so it is destroyed first, while the window it draws to still
    // exists.
    engine::render::UiRenderer renderer(window->native());
    const auto rect = [](glm::vec2 low, glm::vec2 high, glm::vec4 colour) {
        engine::UiDrawItem item;
        // The corners go round the rectangle, starting at the low one.
        item.corners = {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)};
        item.color = colour;
        return item;
    };
    const std::vector<engine::UiDrawItem> items = {
        rect({0, 0}, {160, 120}, kDim), rect({40, 30}, {120, 90}, kCard), rect({60, 50}, {80, 70}, kPlate)};
    const glm::vec4 background(0.2f, 0.7f, 0.4f, 1.0f);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.draw(items, kWidth, kHeight);
    // OpenGL counts rows from the bottom. The panels lie symmetrically about the middle height, so
    // the probes hit the same panels whichever way y runs.
    const auto pixelAt = [](int x, int y) {
        std::array<unsigned char, 4> pixel{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    };
    // The expected colours come from separate blends in drawing order: the red channel goes from
    // 0.2 to 0.1, stays at 0.1 under the card and rises to 0.58 under the plate.
    const glm::vec4 dimmed = blend(background, kDim);
    const glm::vec4 carded = blend(dimmed, kCard);
    const glm::vec4 plated = blend(carded, kPlate);
    const struct {
        int x;
        int y;
        glm::vec4 expected;
    } probes[] = {
        {10, 10, dimmed}, {150, 110, dimmed}, {45, 35, carded}, {115, 85, carded}, {70, 60, plated}};
    for (const auto& probe : probes) {
        const std::array<unsigned char, 4> pixel = pixelAt(probe.x, probe.y);
        for (int c = 0; c < 3; ++c) {
            // The slack of 2.5 steps out of 255 covers the rounding to 8-bit channels.
            EXPECT_NEAR(pixel[static_cast<std::size_t>(c)], probe.expected[c] * 255.0f, 2.5f)
                << probe.x << "," << probe.y << " channel " << c;
        }
    }
}

} // namespace
