#pragma once
// The minimap's own small render target: the city drawn flat from above (one tile per mesh, the
// highlighted items as markers), redrawn only when its camera moved or every few frames for what moves
// below it, and copied into the screen's corner every frame.
#include "engine/render/gl_resource.hpp"
#include "engine/render/mesh_batcher.hpp"

#include <glm/glm.hpp>

namespace engine {
class Minimap;
class MinimapCamera;
} // namespace engine

namespace engine::render {

class MeshShaders;
class SceneMeshes;

class MinimapView {
public:
    static constexpr int kFramesBetweenRefreshes = 10; // while its camera stands still
    static constexpr int kFramesWhileMoving = 4;       // at most this often while it moves

    // Draws the inset of `size` pixels at the screen's lower-left pixel (left, bottom) of the bound draw
    // framebuffer, which it leaves bound; redraws the target first when due, from the tiles under the map
    // only when `culling`. Needs a current GL context.
    void draw(const Minimap& minimap, const MinimapCamera& camera, SceneMeshes& meshes, MeshShaders& shaders,
              const ShapeMeshes& shapes, int left, int bottom, int size, bool culling, DrawCounts& counts);
    // Whether the last draw redrew the target.
    bool refreshedLastDraw() const { return refreshed_; }

private:
    void resize(int size);
    void refresh(const Minimap& minimap, const MinimapCamera& camera, const glm::mat4& viewProjection,
                 SceneMeshes& meshes, MeshShaders& shaders, const ShapeMeshes& shapes, bool culling,
                 DrawCounts& counts);

    GlTexture colour_;
    GlTexture depth_;
    GlFramebuffer frameBuffer_;
    int size_ = 0;
    int framesSinceRefresh_ = 0;
    glm::mat4 shownViewProjection_{0.0f};
    bool refreshed_ = false;
    MeshBatcher tiles_;
    MeshBatcher markers_;
};

} // namespace engine::render
