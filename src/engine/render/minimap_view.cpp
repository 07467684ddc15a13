/*
 * Keeps a square picture of the map in an offscreen framebuffer and copies it into the frame being
 * drawn. Each draw with a positive size works out the map camera's matrix, compares it with the
 * one last shown and decides whether the picture is due again; if so, refresh paints flat tiles
 * and then markers over them. The border and the copy follow on every such draw, refreshed or not.
 * The frame counter and the shown matrix, both reset by refresh, carry the pacing between calls.
 */
#include "engine/render/minimap_view.hpp"

#include "engine/camera/projection.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/effects/minimap_item.hpp"
#include "engine/render/drawing_time.hpp"
#include "engine/render/mesh_shaders.hpp"
#include "engine/render/scene_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr glm::vec4 kBorder{0.10f, 0.11f, 0.13f, 1.0f};
constexpr glm::vec4 kGround{0.36f, 0.52f, 0.32f, 1.0f};
constexpr int kBorderPixels = 4;
constexpr float kMinimumDepth = 2000.0f; // metres below the map's camera

// Moved by more than a fraction of a texel, or turned.
bool movedOnMap(const glm::mat4& a, const glm::mat4& b, int size) {
    // Clip space is 2 wide, so a pixel of the map spans 2 / size and this is a quarter of it: at
    // size 200, 0.0025 against 0.01 in the translation column.
    const float tolerance = 0.5f / static_cast<float>(size);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (std::abs(a[column][row] - b[column][row]) > tolerance) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void MinimapView::resize(int size) {
    colour_ = makeTexture(GL_RGBA8, size, size, GL_RGBA, GL_UNSIGNED_BYTE);
    depth_ = makeTexture(GL_DEPTH_COMPONENT24, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    frameBuffer_ = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = size;
}

void MinimapView::draw(const Minimap& minimap, const MinimapCamera& camera, SceneMeshes& meshes,
                       MeshShaders& shaders, const ShapeMeshes& shapes, int left, int bottom, int size,
                       bool culling, DrawCounts& counts) {
    refreshed_ = false;
    if (size <= 0) {
        return;
    }
    // The frame being drawn: the window's, or an offscreen one of the screen's size (a replay's).
    GLint target = 0;
    // Remembered because resize and refresh both end with framebuffer 0 bound, which need not be
    // the one the caller draws into.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // The map always reaches the ground, however high its camera flies over it.
    const glm::mat4 projection = orthographicProjection(camera.orthographicSize, 1.0f, camera.nearClip,
                                                        std::max(camera.farClip, kMinimumDepth));
    const glm::mat4 viewProjection = projection * camera.viewMatrix();
    // Counted before the test and zeroed by refresh, so a moving camera gets a new picture on the
    // 4th draw after the last one and a still camera on the 10th. A changed size does not wait,
    // which also covers the first draw, as size_ starts at 0.
    ++framesSinceRefresh_;
    const bool moved = movedOnMap(viewProjection, shownViewProjection_, size);
    if (size != size_ || framesSinceRefresh_ >= kFramesBetweenRefreshes ||
        (moved && framesSinceRefresh_ >= kFramesWhileMoving)) {
        if (size != size_) {
            resize(size);
        }
        refresh(minimap, camera, viewProjection, meshes, shaders, shapes, culling, counts);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    glEnable(GL_SCISSOR_TEST);
    // The border is a filled square that the copy then covers except at its rim: with left 10 and
    // size 200 it starts at 6 and is 208 wide.
    glScissor(left - kBorderPixels, bottom - kBorderPixels, size + 2 * kBorderPixels,
              size + 2 * kBorderPixels);
    glClearColor(kBorder.r, kBorder.g, kBorder.b, 1.0f);
    {
        const TimedDrawing timing;
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    {
        const TimedDrawing timing;
        // Source and destination are both size by size, so pixels map one to one and nothing is
        // scaled.
        glBlitFramebuffer(0, 0, size, size, left, bottom, left + size, bottom + size, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    ++counts.drawCalls;
}

void MinimapView::refresh(const Minimap& minimap, const MinimapCamera& camera,
                          const glm::mat4& viewProjection, SceneMeshes& meshes, MeshShaders& shaders,
                          const ShapeMeshes& shapes, bool culling, DrawCounts& counts) {
    framesSinceRefresh_ = 0;
    shownViewProjection_ = viewProjection;
    refreshed_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_.get());
    glViewport(0, 0, size_, size_);
    glClearColor(kGround.r, kGround.g, kGround.b, 1.0f);
    {
        const TimedDrawing timing;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    shaders.useFlat(viewProjection);
    const Frustum under(viewProjection);
    meshes.topDownTiles(tiles_, culling ? &under : nullptr);
    tiles_.draw(shapes, counts);

    markers_.clear();
    // The view is twice orthographicSize high, so a size of 100 on a 200 pixel map gives 1 metre
    // per pixel. Item sizes are thus in map pixels, and markers look equally large at any zoom.
    const float metresPerPixel = 2.0f * camera.orthographicSize / static_cast<float>(size_);
    for (const MinimapItem* item : minimap.highlightedItems()) {
        if (!item->isActiveAndEnabled()) {
            continue;
        }
        const glm::vec3 at = item->transform().position() + glm::vec3(0.0f, 30.0f, 0.0f);
        const float diameter = item->size * metresPerPixel;
        markers_.add(PrimitiveShape::Sphere,
                     glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(diameter)), item->color);
    }
    {
        const TimedDrawing timing;
        // With the tiles' depth gone, no roof can hide a marker, while markers still sort among
        // themselves.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    markers_.draw(shapes, counts);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine::render
