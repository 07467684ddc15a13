/*
 * Each draw is one ImGui frame built in two passes over the items. The first measures where each
 * item lies on the screen and stores one entry in layers_ and one in texts_; stackPanels then
 * works out the blended colours and the pieces to fill. The second adds the shapes to ImGui's
 * background draw list, which lies beneath the windows the panels callback makes. Both passes and
 * the stacking result share the item's index, so no item may skip its entry. UiDrawSubmit sends
 * the finished frame to GL.
 */
#include "engine/render/ui_renderer.hpp"

#include "engine/log/log.hpp"
#include "engine/render/ui_draw_submit.hpp"

#include <algorithm>
#include <array>
#include <backends/imgui_impl_sdl.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <imgui.h>

namespace engine::render {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The size the glyphs are rasterised at; a text drawn at 24 pixels shows them at half scale.
constexpr float kFontBasePixels = 48.0f;
constexpr float kFrameReach = 8.0f;     // pixels a frame's line reaches past its rectangle, at most
constexpr float kGlyphReach = 4.0f;     // pixels a glyph reaches past its text's measured extent, at most
constexpr float kSmallestMerged = 4.0f; // pixels across, at least, of a panel merged with another

// Clamping comes first, as a channel beyond 1 would spill into its neighbour in the packed colour.
// The added half rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
ImU32 toColour(const glm::vec4& c) {
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

} // namespace

UiRenderer::UiRenderer(SDL_Window* window) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui neither loads nor saves a settings file and has no default log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (std::filesystem::exists(kFontFile)) {
        // Pairs of first and last code point, ended by 0. ImGui keeps the pointer until the atlas
        // is built, which is after this block, so the array must be static.
        static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2000, 0x27BF, 0};
        font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontBasePixels, nullptr, ranges);
    } else {
        // font_ stays null here, which makes draw() take ImGui's current font.
        log::warning(std::string("Font not found: ") + kFontFile + "; using the built-in font");
    }
    ImGui_ImplSDL2_InitForOpenGL(window, nullptr);
    submit_ = std::make_unique<UiDrawSubmit>();
}

// Members are destroyed only after this body, when the ImGui context is already gone, so submit_
// is released by hand first.
UiRenderer::~UiRenderer() {
    submit_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

// ImGui works out the capture flags in NewFrame, so the answer reflects the last frame drawn.
// Either flag gives true, whatever kind of event came in.
bool UiRenderer::processEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureMouse || io.WantCaptureKeyboard;
}

void UiRenderer::draw(const std::vector<UiDrawItem>& items, int screenWidth, int screenHeight,
                      const std::function<void()>& panels, const SpriteTextures& textures) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    if (panels) {
        // The panels take the mouse: let the SDL backend read it (it also sets the display size).
        ImGui_ImplSDL2_NewFrame();
    }
    // Set after the backend's NewFrame, which writes its own size, scale and time step: the items
    // are laid out for the size given here, one unit to a pixel.
    io.DisplaySize = ImVec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float height = static_cast<float>(screenHeight);
    // Flips y, as ImGui counts down from the top: on a screen 720 high, 700 becomes 20.
    auto toScreen = [height](glm::vec2 p) { return ImVec2(p.x, height - p.y); };
    ImFont* font = font_ ? font_ : ImGui::GetFont();

    // First where each item lies on the screen, so stacked panels blend their shared pixels once.
    layers_.clear();
    texts_.clear();
    for (const UiDrawItem& item : items) {
        std::array<ImVec2, 4> corners{};
        for (std::size_t i = 0; i < 4; ++i) {
            corners[i] = toScreen(item.corners[i]);
        }
        const auto [a, b, c, d] = corners;
        // A rotated item can have any corner outermost, so the bounds take in all four.
        const ImVec2 low(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}));
        const ImVec2 high(std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
        if (item.kind == UiDrawKind::Image) {
            const bool textured = textures && !item.sprite.empty() && textures(item.sprite) != 0u;
            const bool shape = item.sprite == "Circle" || item.sprite == "Ring" || item.sprite == "Frame" ||
                               item.sprite == "Arrow";
            // Exact comparison, so even a slightly rotated rectangle is not merged and keeps its
            // true outline.
            const bool upright = a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x;
            // A merged panel loses its smoothed edges, to whole pixels: only one a few pixels across keeps
            // its look so (a thin bar could vanish between pixel centres).
            const bool panel = !textured && !shape && upright && high.x - low.x >= kSmallestMerged &&
                               high.y - low.y >= kSmallestMerged;
            if (panel) {
                layers_.push_back({.low = glm::round(glm::vec2(low.x, low.y)),
                                   .high = glm::round(glm::vec2(high.x, high.y)),
                                   .colour = item.color,
                                   .panel = true});
                // A blank entry keeps texts_ in step with the item indices.
                texts_.emplace_back();
                continue;
            }
            // A frame's line reaches past its rectangle.
            const float beyond = item.sprite == "Frame" ? kFrameReach : 0.0f;
            layers_.push_back({.low = {low.x - beyond, low.y - beyond},
                               .high = {high.x + beyond, high.y + beyond},
                               .colour = item.color,
                               .panel = false});
            texts_.emplace_back();
            continue;
        }
        const float size = std::max(4.0f, item.fontPixels);
        // ImGui takes a wrap width of 0 as no wrapping, so a wrapped text in a box without width
        // gets 1 instead.
        const float wrapWidth = item.wrap ? std::max(1.0f, high.x - low.x) : 0.0f;
        const ImVec2 extent = font->CalcTextSizeA(size, 100000.0f, wrapWidth, item.text.c_str());
        // The value is row * 3 + column: 5 gives column 2 and row 1, right and middle.
        const int alignment = static_cast<int>(item.alignment);
        const int column = alignment % 3; // 0 left, 1 centre, 2 right
        const int row = alignment / 3;    // 0 top, 1 middle, 2 bottom
        const float x = column == 0   ? low.x
                        : column == 1 ? (low.x + high.x - extent.x) * 0.5f
                                      : high.x - extent.x;
        const float y = row == 0 ? low.y : row == 1 ? (low.y + high.y - extent.y) * 0.5f : high.y - extent.y;
        texts_.push_back({glm::vec2(x, y), size, wrapWidth});
        // An empty text covers nothing.
        const float reach = item.text.empty() ? -extent.x - extent.y : kGlyphReach;
        // An empty text's negative reach turns the box inside out: with an extent of 0 by 20, low
        // is (x + 20, y + 20) and high is (x - 20, y).
        layers_.push_back({.low = {x - reach, y - reach},
                           .high = {x + extent.x + reach, y + extent.y + reach},
                           .colour = item.color,
                           .panel = false});
    }
    stackPanels(layers_, stack_);

    // Runs through the pieces once, alongside the items, which relies on the pieces being in layer
    // order.
    std::size_t piece = 0;
    for (std::size_t at = 0; at < items.size(); ++at) {
        const UiDrawItem& item = items[at];
        const ImVec2 a = toScreen(item.corners[0]);
        const ImVec2 b = toScreen(item.corners[1]);
        const ImVec2 c = toScreen(item.corners[2]);
        const ImVec2 d = toScreen(item.corners[3]);
        const ImU32 colour = toColour(stack_.colours[at]);
        if (item.kind == UiDrawKind::Text) {
            if (!item.text.empty()) {
                const TextPlace& text = texts_[at];
                list->AddText(font, text.size, ImVec2(text.at.x, text.at.y), colour, item.text.c_str(),
                              nullptr, text.wrapWidth);
            }
            continue;
        }
        // Drawn from the layer's whole-pixel bounds instead of the corners, which suits panels
        // only: they have no texture, named shape or rotation.
        if (stack_.changed[at]) {
            // Hard edges, so the pieces of a panel meet without a seam.
            if (!stack_.split[at]) {
                list->AddRectFilled(ImVec2(layers_[at].low.x, layers_[at].low.y),
                                    ImVec2(layers_[at].high.x, layers_[at].high.y), colour);
            }
            for (; piece < stack_.pieces.size() && stack_.pieces[piece].layer == at; ++piece) {
                const PanelStack::Piece& part = stack_.pieces[piece];
                list->AddRectFilled(ImVec2(part.low.x, part.low.y), ImVec2(part.high.x, part.high.y), colour);
            }
            continue;
        }
        if (const unsigned texture = textures && !item.sprite.empty() ? textures(item.sprite) : 0u) {
            // GL rows run bottom up, so the picture's v grows toward the rectangle's top.
            const auto id = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture));
            list->AddImageQuad(id, a, b, c, d, ImVec2(item.uvLeft, 0.0f), ImVec2(item.uvRight, 0.0f),
                               ImVec2(item.uvRight, 1.0f), ImVec2(item.uvLeft, 1.0f), colour);
            continue;
        }
        const ImVec2 centre((a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f);
        // Half the shorter side, measured along the edges so that rotation does not change it: 40
        // by 100 gives 20.
        const float radius =
            0.5f * std::min(std::hypot(b.x - a.x, b.y - a.y), std::hypot(d.x - a.x, d.y - a.y));
        if (item.sprite == "Circle") {
            list->AddCircleFilled(centre, radius, colour, 32);
        } else if (item.sprite == "Ring") {
            // The stroke is centred on 0.9 of the radius and 0.2 wide, so it spans 0.8 to 1.0 and
            // stays inside the rectangle.
            list->AddCircle(centre, radius * 0.9f, colour, 32, radius * 0.2f);
        } else if (item.sprite == "Frame") {
            const ImVec2 outline[4] = {a, b, c, d};
            list->AddPolyline(outline, 4, colour, ImDrawFlags_Closed, std::clamp(radius * 0.08f, 3.0f, 6.0f));
        } else if (item.sprite == "Arrow") {
            // Points along the rectangle's up side, so rotating the rect turns the arrow.
            const ImVec2 tip((c.x + d.x) * 0.5f, (c.y + d.y) * 0.5f);
            list->AddTriangleFilled(tip, a, b, colour);
        } else {
            list->AddQuadFilled(a, b, c, d, colour);
        }
    }
    if (panels) {
        // Must run between NewFrame and Render, or its windows would belong to no frame.
        panels();
    }
    ImGui::Render();
    submit_->draw(*ImGui::GetDrawData());
}

} // namespace engine::render
