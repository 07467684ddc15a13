#pragma once
// Draws the UI tree's draw list over the scene through Dear ImGui's draw lists, with the DejaVu font.
// A sprite with a texture (an offscreen picture, PictureStudio) is drawn textured and tinted by the
// image's colour; other sprites are flat shapes named by the sprite: "Circle", "Arrow", "Ring",
// "Rounded"; any other name (or none) is a plain rectangle. Translucent rectangles inside one another
// blend their shared pixels once (stacked_panels.hpp).
#include "engine/render/stacked_panels.hpp"
#include "engine/ui/draw_list.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ImFont;
struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace engine::render {

class UiDrawSubmit;

// The GL texture drawn for a sprite name, 0 for none.
using SpriteTextures = std::function<unsigned(const std::string& sprite)>;

class UiRenderer {
public:
    // Needs the window's current GL context; the font file is optional (ImGui's own font otherwise).
    explicit UiRenderer(SDL_Window* window);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Draws `items` (screen pixels, y up from the lower-left) onto a screen of the given size, then
    // `panels` (ImGui windows of developer tools), if any.
    void draw(const std::vector<UiDrawItem>& items, int screenWidth, int screenHeight,
              const std::function<void()>& panels = {}, const SpriteTextures& textures = {});
    // Hands a window event to ImGui for the developer panels; true when ImGui wants the mouse or keys.
    bool processEvent(const SDL_Event& event);

private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::unique_ptr<UiDrawSubmit> submit_;
    // Of the last draw, by item: where it lies, and for a text where it starts.
    struct TextPlace {
        glm::vec2 at{0.0f};
        float size = 0.0f;
        float wrapWidth = 0.0f;
    };
    std::vector<UiLayer> layers_;
    std::vector<TextPlace> texts_;
    PanelStack stack_;
};

} // namespace engine::render
