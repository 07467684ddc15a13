#pragma once
// The scene's meshes, gathered once a frame for every camera to draw. Meshes that stand still live in
// square chunks of the ground with bounds, so a camera draws only the chunks it sees; a chunk is rebuilt
// (baked into the world and re-uploaded) only when something in it changed. Meshes that move are gathered
// anew each frame, and settle back into a chunk after standing still for a while. See-through meshes are
// drawn last.
#include "engine/core/handle.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/mesh_batcher.hpp"
#include "engine/render/static_batch.hpp"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Outline;
class Transform;
} // namespace engine

namespace engine::render {

// A mesh that moved lately, gathered anew each frame; each camera picks the ones it sees.
struct MovingMesh {
    PrimitiveShape shape;
    glm::mat4 model;
    glm::vec4 colour;
    Bounds bounds;
};

struct MeshChunk {
    StaticBatch solid;
    StaticBatch facades; // building walls, also inside solidBounds
    // The buildings' roofs and floors, plain: drawn first, they spare the walls they hide from above.
    StaticBatch roofs;
    StaticBatch props; // small props, which fade out with distance
    Bounds solidBounds;
    Bounds propBounds;
    Bounds casterBounds; // of what casts a shadow: every mesh but the flat ones on the ground
    bool wide = false;   // holds the meshes larger than a chunk (the ground), best drawn last
};

class SceneMeshes {
public:
    static constexpr float kChunkSize = 24.0f; // metres a side
    static constexpr int kFramesToSettle = 30; // a moved mesh rejoins its chunk after this
    static constexpr float kWideSize = 64.0f;  // metres across: a mesh this wide goes to the wide chunk

    // Walks the scene: updates the chunks, the moving and see-through meshes, and the outline hulls.
    void collect(Engine& engine);

    std::vector<MeshChunk>& chunks() { return chunks_; }
    const std::vector<MovingMesh>& moving() const { return moving_; }
    MeshBatcher& seeThrough() { return seeThrough_; }
    MeshBatcher& outlineHulls() { return hulls_; }
    // Every mesh as a flat tile, the top of its bounding box, for the minimap's view from above; only
    // those whose bounds reach into `within`, unless it is null.
    void topDownTiles(MeshBatcher& tiles, const Frustum* within) const;
    // Triangles of every mesh in the scene, the measure of an unculled frame.
    long long sceneTriangles(const ShapeMeshes& shapes) const;
    // Chunks rebuilt in the last collect (for tests and the developer overlay).
    int chunksRebuilt() const { return chunksRebuilt_; }
    // Where the still meshes changed in the last collect: what the rebuilt chunks held before and hold now
    // (empty when none was rebuilt).
    const Bounds& changedBounds() const { return changedBounds_; }
    // Every chunk's shadow casters.
    Bounds stillCasterBounds() const;

private:
    struct Entry {
        HandleId id;             // the mesh renderer's; generation 0 for a free entry
        std::uint64_t stamp = 0; // the transform chain's changes; another value means it moved
        glm::mat4 model{1.0f};
        glm::vec4 colour{1.0f};
        glm::vec4 surface{0.0f};
        PrimitiveShape shape = PrimitiveShape::Box;
        Bounds bounds;
        int chunk = -1; // -1 while moving
        int stillFrames = 0;
        std::uint64_t seen = 0;
    };

    // An object's world matrix, worked out only when asked: most meshes stand still and need none.
    class LazyWorld {
    public:
        LazyWorld(const LazyWorld* parent, const Transform* transform)
            : parent_(parent), transform_(transform) {}
        const glm::mat4& get() const;

    private:
        const LazyWorld* parent_;
        const Transform* transform_; // null: the scene's root
        mutable glm::mat4 world_{1.0f};
        mutable bool known_ = false;
    };

    void visit(GameObject& object, const LazyWorld& parentWorld, std::uint64_t parentStamp);
    // The entry of a mesh renderer, and whether it was made just now.
    std::pair<std::int32_t, bool> entryOf(HandleId id);
    void place(Entry& entry);
    // The chunk whose ground holds the centre of `bounds` (the wide one for a mesh wider than a chunk).
    int chunkFor(const Bounds& bounds);
    int chunkAt(std::uint64_t cell, bool wide);
    void rebuildDirtyChunks();
    // Whether the box of `entry` stands on one of the still ground surfaces (grounds_).
    bool onTheGround(const Entry& entry) const;

    // Found by the mesh renderer's handle slot: no hashing, and entries stay in the order the walk
    // first met them.
    std::vector<Entry> entries_;
    std::vector<std::int32_t> entryAt_; // by handle slot, -1 for none
    std::vector<std::int32_t> freeEntries_;
    std::size_t liveEntries_ = 0;
    std::unordered_map<std::uint64_t, int> chunkIndex_; // grid cell -> chunk
    std::vector<MeshChunk> chunks_;
    std::vector<bool> dirty_;
    std::vector<std::vector<std::int32_t>> members_; // by chunk, the entries placed in it, this frame's walk
    // The still flat meshes that lie level, the ground others stand on: their extent across and height.
    struct Ground {
        glm::vec2 low;
        glm::vec2 high;
        float height;
    };
    std::vector<Ground> grounds_;
    std::vector<MovingMesh> moving_;
    MeshBatcher seeThrough_;
    MeshBatcher hulls_;
    std::uint64_t frame_ = 0;
    int chunksRebuilt_ = 0;
    Bounds changedBounds_;
    std::size_t seenEntries_ = 0;
};

} // namespace engine::render
