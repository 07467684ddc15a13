#include "engine/render/scene_renderer.hpp"

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/mesh_renderer.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/effects/minimap_item.hpp"
#include "engine/effects/outline.hpp"
#include "engine/ui/ui_system.hpp"

#include <chrono>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr glm::vec4 kSky{0.62f, 0.76f, 0.92f, 1.0f};
constexpr float kMinimapFraction = 0.28f; // of the screen's height
constexpr int kMinimapMargin = 16;        // pixels

PrimitiveShape toPrimitive(MeshShape shape) {
    switch (shape) {
    case MeshShape::Box:
        return PrimitiveShape::Box;
    case MeshShape::Cylinder:
        return PrimitiveShape::Cylinder;
    case MeshShape::Sphere:
        return PrimitiveShape::Sphere;
    case MeshShape::Capsule:
        return PrimitiveShape::Capsule;
    case MeshShape::Plane:
        return PrimitiveShape::Plane;
    }
    return PrimitiveShape::Box;
}

// The outline grows with the pulsing overlay scale, so the highlight visibly breathes.
float outlineGrowth(const Outline& outline) {
    return 1.06f + 0.01f * std::min(outline.overlayTextureScale, 8.0f);
}

void addHull(MeshBatcher& hulls, const GameObject& object, const Outline& outline) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const auto* mesh = object.getComponent<MeshRenderer>(); mesh && mesh->drawn()) {
        const glm::mat4 grown =
            glm::scale(object.transform().localToWorld(), glm::vec3(outlineGrowth(outline)));
        hulls.add(toPrimitive(mesh->shape), grown, outline.color);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        addHull(hulls, object.child(i), outline);
    }
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Window* window) : ui_(std::make_unique<UiRenderer>(window)) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::processPanelEvent(const SDL_Event& event) {
    return developerPanels_ && ui_->processEvent(event);
}

void SceneRenderer::collectMeshes(Engine& engine) {
    batcher_.clear();
    outlines_.clear();
    engine.forEachObject([this](GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        if (const auto* mesh = object.getComponent<MeshRenderer>(); mesh && mesh->drawn()) {
            batcher_.add(toPrimitive(mesh->shape), object.transform().localToWorld(), mesh->color());
        }
        if (const auto* outline = object.getComponent<Outline>(); outline && outline->shows()) {
            addHull(outlines_, object, *outline);
        }
    });
    debugSpheres_.clear();
    if (debugOverlay_) {
        debugOverlay_(debugSpheres_);
    }
}

RenderStats SceneRenderer::render(Engine& engine, int width, int height) {
    const auto started = std::chrono::steady_clock::now();
    RenderStats stats;
    DrawCounts counts;
    pictures_.update(engine, lighting_);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kSky.r, kSky.g, kSky.b, kSky.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    collectMeshes(engine);
    if (const Camera* camera = Camera::findMain(engine)) {
        const glm::mat4 view = camera->viewMatrix();
        const glm::mat4 projection = camera->projectionMatrix();
        const glm::vec3 eye = camera->transform().position();
        batcher_.draw(view, projection, eye, lighting_, false, counts);
        // Back faces of the grown hull show only around the silhouette.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        outlines_.draw(view, projection, eye, lighting_, true, counts);
        glDisable(GL_CULL_FACE);
        if (!debugSpheres_.empty()) {
            MeshBatcher& markers = outlines_;
            markers.clear();
            for (const DebugSphere& sphere : debugSpheres_) {
                markers.add(PrimitiveShape::Sphere,
                            glm::scale(glm::translate(glm::mat4(1.0f), sphere.centre),
                                       glm::vec3(sphere.radius * 2.0f)),
                            sphere.colour);
            }
            markers.draw(view, projection, eye, lighting_, true, counts);
        }
    }
    stats.drawCalls += counts.drawCalls;
    stats.triangles += counts.triangles;
    drawMinimap(engine, width, height, stats);

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<UiDrawItem> items;
    engine.system<UiSystem>().collectDrawList(items);
    ui_->draw(items, width, height, developerPanels_,
              [this](const std::string& sprite) { return pictures_.texture(sprite); });
    stats.drawCalls += 1;
    stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return stats;
}

void SceneRenderer::drawMinimap(Engine& engine, int width, int height, RenderStats& stats) {
    const auto minimaps = engine.findComponents<Minimap>();
    if (minimaps.empty() || !minimaps.front()->isActiveAndEnabled()) {
        return;
    }
    const Minimap& minimap = *minimaps.front();
    const MinimapCamera* camera = minimap.shownCamera();
    if (!camera || !camera->isActiveAndEnabled()) {
        return;
    }
    const int size = static_cast<int>(static_cast<float>(height) * kMinimapFraction);
    const int left = width - size - kMinimapMargin;
    const int bottom = kMinimapMargin;
    glEnable(GL_SCISSOR_TEST);
    glScissor(left - 4, bottom - 4, size + 8, size + 8);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(left, bottom, size, size);
    glViewport(left, bottom, size, size);
    glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    DrawCounts counts;
    const glm::mat4 view = camera->viewMatrix();
    const glm::mat4 projection = camera->projectionMatrix(1.0f);
    Lighting flatLight = lighting_;
    flatLight.fogStart = 1e6f;
    flatLight.fogEnd = 2e6f;
    batcher_.draw(view, projection, camera->transform().position(), flatLight, false, counts);

    outlines_.clear();
    const float metresPerPixel = 2.0f * camera->orthographicSize / static_cast<float>(size);
    for (const MinimapItem* item : minimap.highlightedItems()) {
        if (!item->isActiveAndEnabled()) {
            continue;
        }
        const glm::vec3 at = item->transform().position() + glm::vec3(0.0f, 30.0f, 0.0f);
        const float diameter = item->size * metresPerPixel;
        outlines_.add(PrimitiveShape::Sphere,
                      glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(diameter)), item->color);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    outlines_.draw(view, projection, camera->transform().position(), flatLight, true, counts);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    stats.drawCalls += counts.drawCalls;
    stats.triangles += counts.triangles;
}

} // namespace engine::render
