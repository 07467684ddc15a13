#pragma once
// Draws one frame of the engine's scene: every visible mesh through the main camera (lit, with fog),
// outline highlights, the minimap inset from its chosen minimap camera with the highlighted items as
// markers, optional debug lines, and the UI tree on top. Meshes are batched into one instanced draw call
// per shape and pass, so a frame of the city stays far under 300 draw calls.
#include "engine/render/mesh_batcher.hpp"
#include "engine/render/picture_studio.hpp"
#include "engine/render/ui_renderer.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace engine::render {

struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
    double cpuMilliseconds = 0.0; // time spent collecting and submitting, not waiting for the GPU
};

// A world-space marker the renderer draws on top of the scene (debug overlays).
struct DebugSphere {
    glm::vec3 centre;
    float radius;
    glm::vec4 colour;
};
using DebugOverlay = std::function<void(std::vector<DebugSphere>&)>;

class SceneRenderer {
public:
    // Needs the window's current GL context.
    explicit SceneRenderer(SDL_Window* window);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Spheres from `overlay` are drawn each frame while it is set (e.g. the car AI's waypoints).
    void setDebugOverlay(DebugOverlay overlay) { debugOverlay_ = std::move(overlay); }

    // ImGui windows drawn over everything each frame while set (the developer inspector).
    void setDeveloperPanels(std::function<void()> panels) { developerPanels_ = std::move(panels); }
    // Hands a window event to the developer panels; true when they want it for themselves.
    bool processPanelEvent(const SDL_Event& event);

    RenderStats render(Engine& engine, int width, int height);

private:
    void collectMeshes(Engine& engine);
    void drawMinimap(Engine& engine, int width, int height, RenderStats& stats);

    MeshBatcher batcher_;
    MeshBatcher outlines_;
    PictureStudio pictures_;
    std::unique_ptr<UiRenderer> ui_;
    Lighting lighting_;
    DebugOverlay debugOverlay_;
    std::function<void()> developerPanels_;
    std::vector<DebugSphere> debugSpheres_;
};

} // namespace engine::render
