#pragma once
// Draws one frame of the engine's scene: the sky, every visible mesh through the main camera (lit by
// the sun with its shadow maps, with fog), outline highlights, see-through meshes, the minimap inset from
// its chosen minimap camera, optional debug markers, and the UI tree on top with the offscreen pictures
// it shows. Meshes that stand still are kept in spatial chunks, so each camera draws only the chunks it
// sees. The still city's light is baked: the sky's and the sun's into its vertices, its shadows into the
// city's shadow map, redrawn only where a chunk changed; the view's shadow map is a copy of its window of
// that map with only what moves drawn over it, redone only when one of them moved or changed.
#include "engine/core/handle.hpp"
#include "engine/render/city_shadow_map.hpp"
#include "engine/render/mesh_batcher.hpp"
#include "engine/render/mesh_shaders.hpp"
#include "engine/render/minimap_view.hpp"
#include "engine/render/picture_studio.hpp"
#include "engine/render/scene_meshes.hpp"
#include "engine/render/shadow_map.hpp"
#include "engine/render/ui_renderer.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
class GameObject;
class Minimap;
} // namespace engine

namespace engine::render {

struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;      // submitted this frame, every pass
    long long viewTriangles = 0;  // of them, through the main camera's lit pass
    long long sceneTriangles = 0; // every mesh of the scene once, what an unculled view submits
    // CPU time of the render call on its thread: collecting, culling and submitting (the driver's work
    // on this thread included), not waiting for the rasteriser.
    double cpuMilliseconds = 0.0;
    double collectMilliseconds = 0.0; // of it, walking the scene and rebuilding what changed
    double drawingMilliseconds = 0.0; // of it, inside the GL calls that draw, when timed (drawing_time.hpp)
};

// What a frame does beyond drawing every mesh: the benchmarks and tests turn each off to compare.
struct RenderFeatures {
    bool culling = true; // draw only the chunks a camera sees
    bool shadows = true;
    bool minimap = true;
    // The still city's light and shadows baked; off, every frame works them all out anew (the picture
    // the baked one must match).
    bool bakedLighting = true;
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
    // The developer overlay in the top-left corner: frame time, draw calls and triangles of the last frame.
    void setStatsOverlay(bool shown) { statsOverlay_ = shown; }
    bool statsOverlay() const { return statsOverlay_; }

    void setFeatures(RenderFeatures features) { features_ = features; }

    // One frame of `width` x `height` pixels into the framebuffer `target`: the window's (0), or an
    // offscreen one of that size (letterbox_frame.hpp).
    RenderStats render(Engine& engine, int width, int height, GLuint target = 0);
    // Draws the scene as the last render() collected it through another camera into the bound frame
    // buffer and viewport (offscreen pictures, such as a ticket's car): the sky, the chunks that camera
    // sees, lit with shadows fitted to it.
    DrawCounts drawView(const glm::mat4& viewProjection, glm::vec3 eye);

private:
    void drawMainView(const glm::mat4& viewProjection, glm::vec3 eye, DrawCounts& counts, RenderStats& stats);
    // Solid chunks front to back (so hidden pixels are rejected early) and the moving meshes in view, then
    // the props in fade range; far moving meshes and fading props coarse.
    void drawChunks(const glm::mat4& viewProjection, glm::vec3 eye, DrawCounts& counts,
                    const ShadowView& shadow);
    // Where the moving casters inside `shadowBox` may shadow the still city, one box each.
    void findMovingShadows(const Frustum& shadowBox);
    bool reachedByMovingShadow(const Bounds& bounds) const;
    // The moving meshes whose shadow may fall on something `view` sees, into viewCasters_.
    void findViewCasters(const Frustum& view);
    // The height of the still city's lowest surface, where a shadow ends; a huge value without chunks.
    float lowestGround();
    bool sunCastsOnTheGround(float ground) const;
    // The city's shadow map brought up to date with the chunks: all of it at first, then only where they
    // changed.
    void updateCityShadows(DrawCounts& counts);
    // The still casters that reach into `within`, into the bound shadow map.
    void drawCityCasters(const Frustum& within, const glm::mat4& lightViewProjection, DrawCounts& counts);
    // The moving casters inside `lightViewProjection`'s box into the bound shadow map; of them only the
    // ones findViewCasters() kept when `viewCastersOnly`.
    void drawMovingCasters(const glm::mat4& lightViewProjection, DrawCounts& counts, bool viewCastersOnly);
    // The view's shadow map brought up to date: its window of the city's map with what moves over it.
    ShadowView drawShadows(const glm::mat4& cameraViewProjection, DrawCounts& counts);
    void drawMinimap(Engine& engine, int width, int height, DrawCounts& counts);
    void drawOverlay();

    ShapeMeshes shapes_;
    MeshShaders shaders_;
    ShadowMap shadowMap_;
    CityShadowMap cityShadows_;
    Bounds cityShadowBounds_;             // what the city's map was fitted around
    bool cityShadowsWhole_ = true;        // redraw all of it next time
    std::uint64_t cityShadowVersion_ = 0; // counts the city map's redraws
    std::uint64_t viewShadowSignature_ =
        0; // of the window, the city map and the casters the view's map holds
    bool viewShadowsValid_ = false;
    SceneMeshes meshes_;
    MinimapView minimap_;
    Ref<Minimap> shownMinimap_;
    PictureStudio pictures_;
    MeshBatcher markers_;
    // The moving meshes a pass sees, near and far; one set for the lit passes and one for the shadow's,
    // so neither refills a buffer the other's queued drawing still reads.
    struct MovingBatches {
        MeshBatcher near;
        MeshBatcher far;
    };
    std::array<MovingBatches, 2> moving_;
    std::unique_ptr<UiRenderer> ui_;
    Lighting lighting_;
    RenderFeatures features_;
    DebugOverlay debugOverlay_;
    std::function<void()> developerPanels_;
    std::vector<DebugSphere> debugSpheres_;
    std::vector<UiDrawItem> uiItems_;
    std::vector<std::pair<float, std::size_t>> visibleChunks_; // distance, chunk
    std::vector<StaticBatch::Draw> run_;
    std::vector<Bounds> movingShadows_;    // findMovingShadows()
    std::vector<std::size_t> viewCasters_; // findViewCasters(): indices into the moving meshes
    // Of each of run_'s batches: whether the view's shadow map reaches it, with soft edges, whether the
    // fog does, whether props in it fade.
    struct RunLook {
        bool shadowed;
        bool soft;
        bool fogged;
        bool fading;
        bool operator==(const RunLook&) const = default;
    };
    std::vector<RunLook> runLooks_;
    bool statsOverlay_ = false;
    RenderStats lastStats_;
    double lastFrameMilliseconds_ = 0.0;
    std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
};

} // namespace engine::render
