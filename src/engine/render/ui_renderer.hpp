#pragma once
// Draws the UI tree's draw list over the scene through Dear ImGui's draw lists, with the DejaVu font.
// Sprites are drawn as flat shapes named by the sprite: "Circle", "Arrow", "Ring", "Rounded"; any other
// name (or none) is a plain rectangle.
#include "engine/ui/draw_list.hpp"

#include <memory>
#include <vector>

struct ImFont;
struct ImGuiContext;
struct SDL_Window;

namespace engine::render {

class UiRenderer {
public:
    // Needs the window's current GL context; the font file is optional (ImGui's own font otherwise).
    explicit UiRenderer(SDL_Window* window);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Draws `items` (screen pixels, y up from the lower-left) onto a screen of the given size.
    void draw(const std::vector<UiDrawItem>& items, int screenWidth, int screenHeight);

private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
};

} // namespace engine::render
