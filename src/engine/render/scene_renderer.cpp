#include "engine/render/scene_renderer.hpp"

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/render/drawing_time.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

namespace engine::render {
namespace {

constexpr float kMinimapFraction = 0.28f;    // of the screen's height
constexpr int kMinimapMargin = 16;           // pixels
constexpr float kFullDetailDistance = 60.0f; // moving meshes farther away are drawn coarse, metres
constexpr float kLast = 1e30f;               // sorts a chunk behind every other
constexpr float kOverlayTop = 0.3f;          // of the screen's height
// A shadow edge of the one filtered lookup steps once a texel; where a texel spans fewer pixels than this,
// that looks as smooth as the soft edges.
constexpr float kSoftEdgePixels = 2.5f;

float distanceTo(const Bounds& bounds, glm::vec3 point) {
    return glm::length(glm::max(glm::max(bounds.low - point, point - bounds.high), glm::vec3(0.0f)));
}

float farthestDistance(const Bounds& bounds, glm::vec3 point) {
    return glm::length(glm::max(glm::abs(bounds.low - point), glm::abs(bounds.high - point)));
}

bool within(const Bounds& inner, const Bounds& outer) {
    return glm::all(glm::greaterThanEqual(inner.low, outer.low)) &&
           glm::all(glm::lessThanEqual(inner.high, outer.high));
}

// Where the shadow of what lies in `bounds` can fall: the box and the same box carried down the sun's
// `ray` until its top reaches the lowest `ground`.
Bounds shadowSweep(const Bounds& bounds, glm::vec3 ray, float ground) {
    const float drop = std::max(bounds.high.y - ground, 0.0f) / -ray.y;
    Bounds swept = bounds;
    swept.grow({bounds.low + ray * drop, bounds.high + ray * drop});
    return swept;
}

// FNV-1a over the bytes of `values`, added to `hash`.
std::uint64_t hashed(std::uint64_t hash, const float* values, std::size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    for (std::size_t i = 0; i < count * sizeof(float); ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    }
    return hash;
}

// Depth testing on for drawing casters; the caller's frame buffer and viewport come back when it ends.
class ShadowPass {
public:
    ShadowPass() {
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer_);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
    }
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;
    ~ShadowPass() {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameBuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    }

private:
    GLint viewport_[4] = {};
    GLint frameBuffer_ = 0;
};

} // namespace

SceneRenderer::SceneRenderer(SDL_Window* window) : ui_(std::make_unique<UiRenderer>(window)) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::processPanelEvent(const SDL_Event& event) {
    return (developerPanels_ || statsOverlay_) && ui_->processEvent(event);
}

RenderStats SceneRenderer::render(Engine& engine, int width, int height, GLuint target) {
    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = threadCpuMilliseconds();
    const double drawingStarted = drawingMilliseconds();
    if (lastFrameStart_) {
        lastFrameMilliseconds_ =
            std::chrono::duration<double, std::milli>(started - *lastFrameStart_).count();
    }
    lastFrameStart_ = started;
    RenderStats stats;
    DrawCounts counts;
    pictures_.update(engine, shaders_, shapes_, lighting_);
    meshes_.collect(engine);
    stats.collectMilliseconds = threadCpuMilliseconds() - cpuStarted;
    if (features_.shadows && features_.bakedLighting) {
        updateCityShadows(counts);
    }
    debugSpheres_.clear();
    if (debugOverlay_) {
        debugOverlay_(debugSpheres_);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glViewport(0, 0, width, height);
    if (const Camera* camera = Camera::findMain(engine)) {
        const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
        drawMainView(viewProjection, camera->transform().position(), counts, stats);
    } else {
        const glm::vec3 sky = lighting_.skyHorizon;
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        const TimedDrawing timing;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (features_.minimap) {
        drawMinimap(engine, width, height, counts);
    }

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    uiItems_.clear();
    engine.system<UiSystem>().collectDrawList(uiItems_);
    std::function<void()> panels;
    if (developerPanels_ || statsOverlay_) {
        panels = [this] {
            if (developerPanels_) {
                developerPanels_();
            }
            if (statsOverlay_) {
                drawOverlay();
            }
        };
    }
    ui_->draw(uiItems_, width, height, panels,
              [this](const std::string& sprite) { return pictures_.texture(sprite); });
    counts.drawCalls += 1;
    stats.drawCalls = counts.drawCalls;
    stats.triangles = counts.triangles;
    stats.sceneTriangles = meshes_.sceneTriangles(shapes_);
    stats.cpuMilliseconds = threadCpuMilliseconds() - cpuStarted;
    stats.drawingMilliseconds = drawingMilliseconds() - drawingStarted;
    lastStats_ = stats;
    return stats;
}

DrawCounts SceneRenderer::drawView(const glm::mat4& viewProjection, glm::vec3 eye) {
    DrawCounts counts;
    RenderStats stats;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    drawMainView(viewProjection, eye, counts, stats);
    return counts;
}

void SceneRenderer::drawMainView(const glm::mat4& viewProjection, glm::vec3 eye, DrawCounts& counts,
                                 RenderStats& stats) {
    const ShadowView shadow = features_.shadows ? drawShadows(viewProjection, counts) : ShadowView{};
    {
        const TimedDrawing timing;
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const long long before = counts.triangles;
    drawChunks(viewProjection, eye, counts, shadow);
    stats.viewTriangles = counts.triangles - before;

    shaders_.useFlat(viewProjection);
    // Back faces of the grown hull show only around the silhouette.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    meshes_.outlineHulls().draw(shapes_, counts);
    glDisable(GL_CULL_FACE);
    if (!debugSpheres_.empty()) {
        markers_.clear();
        for (const DebugSphere& sphere : debugSpheres_) {
            markers_.add(
                PrimitiveShape::Sphere,
                glm::scale(glm::translate(glm::mat4(1.0f), sphere.centre), glm::vec3(sphere.radius * 2.0f)),
                sphere.colour);
        }
        markers_.draw(shapes_, counts);
    }
    // Last of the opaque work: the sky shades only the pixels nothing else covered.
    shaders_.drawSky(viewProjection, lighting_);

    if (!meshes_.seeThrough().empty()) {
        shaders_.useLit(viewProjection, eye, lighting_, shadow, LitSurface::Plain);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        meshes_.seeThrough().draw(shapes_, counts);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void SceneRenderer::drawChunks(const glm::mat4& viewProjection, glm::vec3 eye, DrawCounts& counts,
                               const ShadowView& shadow) {
    const Frustum frustum(viewProjection);
    std::vector<MeshChunk>& chunks = meshes_.chunks();
    const DrawPass pass{.detail = Detail::Full, .planes = true};
    visibleChunks_.clear();
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (!features_.culling || frustum.intersects(chunks[i].solidBounds)) {
            const float distance = chunks[i].wide ? kLast : distanceTo(chunks[i].solidBounds, eye);
            visibleChunks_.emplace_back(distance, i);
        }
    }
    std::sort(visibleChunks_.begin(), visibleChunks_.end());
    const MeshSource chunkSource = features_.bakedLighting ? MeshSource::Baked : MeshSource::BakedUnlit;
    // A batch wholly outside the shadow map's box is drawn by the program without the map's lookup, and
    // one wholly nearer than the fog's (or the props' fade's) start without the fog (or the fade): either
    // would change none of its pixels. Of the baked city, only a batch near enough for a shadow texel to
    // span several pixels, or one a moving caster's shadow may reach, pays for the soft edges; the rest
    // shows the still city's own shadows, which one lookup finds.
    // Stretches of alike batches share a program, in draw order.
    const Frustum shadowBox(shadow.lightViewProjection);
    const bool shadowed = shadow.depthTexture != 0;
    float softWithin = 0.0f; // metres from the eye
    if (shadowed && features_.bakedLighting) {
        findMovingShadows(shadowBox);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The projection's vertical scale: the length of the matrix's y row, which the view's turn keeps.
        const float focal =
            glm::length(glm::vec3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1]));
        softWithin = shadow.texelMetres * focal * static_cast<float>(viewport[3]) / (2.0f * kSoftEdgePixels);
    }
    const auto add = [&](StaticBatch& batch, DrawPass batchPass, const Bounds& bounds) {
        run_.push_back({&batch, batchPass});
        const bool inMap = shadowed && shadowBox.intersects(bounds);
        runLooks_.push_back(
            {.shadowed = inMap,
             .soft = inMap && (!features_.bakedLighting || distanceTo(bounds, eye) < softWithin ||
                               reachedByMovingShadow(bounds)),
             .fogged = farthestDistance(bounds, eye) > lighting_.fogStart,
             .fading = farthestDistance(bounds, eye) > lighting_.fadeStart});
    };
    const auto drawInStretches = [&](LitSurface surface) {
        for (std::size_t begin = 0, end = 0; begin < run_.size(); begin = end) {
            while (end < run_.size() && runLooks_[end] == runLooks_[begin]) {
                ++end;
            }
            const RunLook look = runLooks_[begin];
            ShadowView batchShadow = look.shadowed ? shadow : ShadowView{};
            batchShadow.soft = look.soft;
            // Props wholly nearer than the fade's start are drawn whole, without the dither's discard.
            const LitSurface batchSurface =
                surface == LitSurface::FadingProp && !look.fading ? LitSurface::Plain : surface;
            shaders_.useLit(viewProjection, eye, lighting_, batchShadow, batchSurface, chunkSource,
                            look.fogged);
            StaticBatch::drawRun({run_.data() + begin, end - begin}, shapes_, lighting_, counts);
        }
        run_.clear();
        runLooks_.clear();
    };
    // Roofs first: seen from above they hide the walls behind them, whose windows cost the most a pixel.
    for (const auto& [distance, index] : visibleChunks_) {
        add(chunks[index].roofs, pass, chunks[index].solidBounds);
    }
    drawInStretches(LitSurface::Plain);
    for (const auto& [distance, index] : visibleChunks_) {
        add(chunks[index].facades, pass, chunks[index].solidBounds);
    }
    drawInStretches(LitSurface::Facade);
    {
        // The rasteriser starts on the walls, the costliest pixels, while the rest of the pass is binned.
        const TimedDrawing timing;
        glFlush();
    }
    shaders_.useLit(viewProjection, eye, lighting_, shadow, LitSurface::Plain);
    MovingBatches& moving = moving_[0];
    moving.near.clear();
    moving.far.clear();
    for (const MovingMesh& mesh : meshes_.moving()) {
        if (!features_.culling || frustum.intersects(mesh.bounds)) {
            const bool far = features_.culling && distanceTo(mesh.bounds, eye) > kFullDetailDistance;
            (far ? moving.far : moving.near).add(mesh.shape, mesh.model, mesh.colour);
        }
    }
    moving.near.draw(shapes_, counts, pass);
    moving.far.draw(shapes_, counts, {.detail = Detail::Coarse, .planes = pass.planes});
    for (const auto& [distance, index] : visibleChunks_) {
        add(chunks[index].solid, pass, chunks[index].solidBounds);
    }
    drawInStretches(LitSurface::Plain);
    for (MeshChunk& chunk : chunks) {
        // Props past the fade distance are wholly faded out: skipping them changes no pixel.
        const float distance = distanceTo(chunk.propBounds, eye);
        if (!features_.culling || (frustum.intersects(chunk.propBounds) && distance <= lighting_.fadeEnd)) {
            // Coarse only where they thin out: nearer, the rounder silhouette shows.
            const bool far = features_.culling && distance > lighting_.fadeStart;
            add(chunk.props, {.detail = far ? Detail::Coarse : pass.detail, .planes = pass.planes},
                chunk.propBounds);
        }
    }
    drawInStretches(LitSurface::FadingProp);
}

float SceneRenderer::lowestGround() {
    float ground = kLast;
    for (const MeshChunk& chunk : meshes_.chunks()) {
        ground = std::min(ground, chunk.solidBounds.low.y);
    }
    return ground;
}

bool SceneRenderer::sunCastsOnTheGround(float ground) const {
    return ground != kLast && lighting_.sunDirection.y < -0.01f;
}

void SceneRenderer::findMovingShadows(const Frustum& shadowBox) {
    movingShadows_.clear();
    const float ground = lowestGround();
    if (!sunCastsOnTheGround(ground)) {
        return;
    }
    for (const MovingMesh& mesh : meshes_.moving()) {
        if (shadowBox.intersects(mesh.bounds)) {
            movingShadows_.push_back(shadowSweep(mesh.bounds, lighting_.sunDirection, ground));
        }
    }
}

void SceneRenderer::findViewCasters(const Frustum& view) {
    viewCasters_.clear();
    const std::vector<MovingMesh>& moving = meshes_.moving();
    const float ground = lowestGround();
    // Without culling, or with no ground for a shadow to stop at, every caster counts.
    const bool all = !features_.culling || !sunCastsOnTheGround(ground);
    for (std::size_t i = 0; i < moving.size(); ++i) {
        if (all || view.intersects(shadowSweep(moving[i].bounds, lighting_.sunDirection, ground))) {
            viewCasters_.push_back(i);
        }
    }
}

bool SceneRenderer::reachedByMovingShadow(const Bounds& bounds) const {
    return std::any_of(movingShadows_.begin(), movingShadows_.end(), [&bounds](const Bounds& swept) {
        return glm::all(glm::lessThanEqual(swept.low, bounds.high)) &&
               glm::all(glm::lessThanEqual(bounds.low, swept.high));
    });
}

void SceneRenderer::updateCityShadows(DrawCounts& counts) {
    const Bounds city = meshes_.stillCasterBounds();
    if (city.empty()) {
        return;
    }
    // A chunk grown out of the map's box needs a new fit, and with it all of the map.
    cityShadowsWhole_ = cityShadowsWhole_ || !within(city, cityShadowBounds_);
    if (!cityShadowsWhole_ && meshes_.changedBounds().empty()) {
        return;
    }
    const ShadowPass pass;
    if (cityShadowsWhole_) {
        cityShadowBounds_ = city;
        cityShadows_.beginWhole(city, lighting_.sunDirection);
        cityShadowsWhole_ = false;
    } else if (!cityShadows_.beginPart(meshes_.changedBounds())) {
        return;
    }
    drawCityCasters(Frustum(cityShadows_.casterViewProjection()), cityShadows_.viewProjection(), counts);
    cityShadows_.end();
    ++cityShadowVersion_;
}

void SceneRenderer::drawCityCasters(const Frustum& within, const glm::mat4& lightViewProjection,
                                    DrawCounts& counts) {
    // Flat meshes on the ground cast no shadow worth a pass over the whole ground, and a shadow needs
    // no round shape's full tessellation.
    const DrawPass pass{.detail = Detail::Coarse, .planes = false};
    for (MeshChunk& chunk : meshes_.chunks()) {
        if (within.intersects(chunk.solidBounds)) {
            run_.push_back({&chunk.facades, pass});
            run_.push_back({&chunk.roofs, pass});
            run_.push_back({&chunk.solid, pass});
        }
        if (within.intersects(chunk.propBounds)) {
            run_.push_back({&chunk.props, pass});
        }
    }
    shaders_.useDepth(lightViewProjection, MeshSource::Baked);
    StaticBatch::drawRun(run_, shapes_, lighting_, counts);
    run_.clear();
}

void SceneRenderer::drawMovingCasters(const glm::mat4& lightViewProjection, DrawCounts& counts,
                                      bool viewCastersOnly) {
    // A caster's shadow falls along the sun's rays, so only casters inside the map's box cast into it.
    const Frustum box(lightViewProjection);
    MeshBatcher& casters = moving_[1].near;
    casters.clear();
    const std::vector<MovingMesh>& moving = meshes_.moving();
    const auto add = [&](const MovingMesh& mesh) {
        if (!features_.culling || box.intersects(mesh.bounds)) {
            casters.add(mesh.shape, mesh.model, mesh.colour);
        }
    };
    if (viewCastersOnly) {
        for (const std::size_t i : viewCasters_) {
            add(moving[i]);
        }
    } else {
        for (const MovingMesh& mesh : moving) {
            add(mesh);
        }
    }
    shaders_.useDepth(lightViewProjection);
    casters.draw(shapes_, counts, {.detail = Detail::Coarse, .planes = false});
}

ShadowView SceneRenderer::drawShadows(const glm::mat4& cameraViewProjection, DrawCounts& counts) {
    const ShadowPass pass;
    if (!features_.bakedLighting) {
        // Everything into the city's map, this frame's moving meshes too; the baked map is drawn anew after.
        cityShadowBounds_ = meshes_.stillCasterBounds();
        for (const MovingMesh& mesh : meshes_.moving()) {
            cityShadowBounds_.grow(mesh.bounds);
        }
        if (cityShadowBounds_.empty()) {
            return {};
        }
        cityShadowsWhole_ = true;
        viewShadowsValid_ = false;
        cityShadows_.beginWhole(cityShadowBounds_, lighting_.sunDirection);
        drawCityCasters(Frustum(cityShadows_.viewProjection()), cityShadows_.viewProjection(), counts);
        drawMovingCasters(cityShadows_.viewProjection(), counts, false);
    }
    if (!cityShadows_.drawn()) {
        return {};
    }
    // The view's window of the city's map, redrawn only when it, the city's map or what moves changed.
    const glm::ivec2 window = ShadowMap::windowFor(cameraViewProjection, cityShadows_);
    const float place[3] = {static_cast<float>(window.x), static_cast<float>(window.y),
                            static_cast<float>(cityShadowVersion_)};
    std::uint64_t signature = hashed(0xcbf29ce484222325ull, place, 3);
    // A caster whose shadow cannot reach the view changes none of its pixels, nor does its moving.
    findViewCasters(Frustum(cameraViewProjection));
    for (const std::size_t i : viewCasters_) {
        signature = hashed(signature, &meshes_.moving()[i].model[0][0], 16);
    }
    if (!viewShadowsValid_ || signature != viewShadowSignature_) {
        shadowMap_.begin(cityShadows_, window);
        if (features_.bakedLighting) {
            drawMovingCasters(shadowMap_.viewProjection(), counts, true);
        }
        viewShadowSignature_ = signature;
        viewShadowsValid_ = features_.bakedLighting;
    }
    // The map's x row maps a width of 2 / its length metres onto its texels.
    const glm::mat4& light = shadowMap_.viewProjection();
    const float across = 2.0f / glm::length(glm::vec3(light[0][0], light[1][0], light[2][0]));
    return {.lightViewProjection = light,
            .depthTexture = shadowMap_.depthTexture(),
            .bias = cityShadows_.bias(),
            .texelMetres = across / static_cast<float>(ShadowMap::kSize)};
}

void SceneRenderer::drawMinimap(Engine& engine, int width, int height, DrawCounts& counts) {
    // The scene walk to find it only when the last one found is gone or switched off.
    if (!shownMinimap_ || !shownMinimap_->isActiveAndEnabled()) {
        const auto minimaps = engine.findComponents<Minimap>();
        shownMinimap_ = minimaps.empty() ? nullptr : minimaps.front();
    }
    if (!shownMinimap_ || !shownMinimap_->isActiveAndEnabled()) {
        return;
    }
    const Minimap& minimap = *shownMinimap_;
    const MinimapCamera* camera = minimap.shownCamera();
    if (!camera || !camera->isActiveAndEnabled()) {
        return;
    }
    // In the minimap's UI rectangle when it has one (the HUD's layout places it), else lower right.
    int size = static_cast<int>(static_cast<float>(height) * kMinimapFraction);
    int left = width - size - kMinimapMargin;
    int bottom = kMinimapMargin;
    if (const auto* rect = minimap.gameObject().getComponent<RectTransform>()) {
        const UiRect area = rect->screenRect();
        size = static_cast<int>(std::min(area.max.x - area.min.x, area.max.y - area.min.y));
        left = static_cast<int>(area.min.x);
        bottom = static_cast<int>(area.min.y);
    }
    minimap_.draw(minimap, *camera, meshes_, shaders_, shapes_, left, bottom, size, features_.culling,
                  counts);
    glViewport(0, 0, width, height);
}

void SceneRenderer::drawOverlay() {
    // On the right, a third of the way down: below the HUD's corner buttons, the objective line with its
    // GIVE UP and the portrait minimap, above the scan button. The developer panels keep to the left.
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(screen.x - 10.0f, screen.y * kOverlayTop), ImGuiCond_Always,
                            ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Frame statistics", nullptr, flags)) {
        ImGui::SetWindowFontScale(0.4f);
        ImGui::Text("frame %.1f ms (%.0f fps)", lastFrameMilliseconds_,
                    lastFrameMilliseconds_ > 0.0 ? 1000.0 / lastFrameMilliseconds_ : 0.0);
        ImGui::Text("render CPU %.2f ms", lastStats_.cpuMilliseconds);
        ImGui::Text("draw calls %d", lastStats_.drawCalls);
        ImGui::Text("triangles %lld (view %lld of %lld)", lastStats_.triangles, lastStats_.viewTriangles,
                    lastStats_.sceneTriangles);
    }
    ImGui::End();
}

} // namespace engine::render
