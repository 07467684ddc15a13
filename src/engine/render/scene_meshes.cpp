/*
 * Sorts the scene's drawn meshes, once per collect, into baked chunks for the still ones and
 * per-frame lists for moving and see-through ones. The walk finds each mesh's lasting entry by its
 * handle and compares a hash of its transform chain with the stored one; a difference takes the
 * mesh out of its chunk, and enough still frames put it back. Both only mark chunks dirty. After
 * the walk a sweep frees the entries it did not meet, and then the dirty chunks are rebuilt from
 * this frame's member lists. The queries at the end read what the last collect left.
 */
#include "engine/render/scene_meshes.hpp"

#include "engine/core/engine.hpp"
#include "engine/effects/mesh_renderer.hpp"
#include "engine/effects/outline.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

// No grid cell is this one: columns and rows stay far below 2^31.
constexpr std::uint64_t kWideCell = ~0ull;

std::uint64_t keyOf(HandleId id) {
    return static_cast<std::uint64_t>(id.index) << 32 | id.generation;
}

// Depends on the order of its arguments, so swapping parent and child keys gives another stamp.
// Equal hashes for different chains are possible but very unlikely, and would leave a move
// unnoticed.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    x ^= x >> 31;
    x *= 0xbf58476d1ce4e5b9ull;
    return x ^ (x >> 29);
}

glm::mat4 localMatrix(const Transform& transform) {
    // Applied right to left: scale, then rotation, then translation, in the parent's space.
    return glm::translate(glm::mat4(1.0f), transform.localPosition()) *
           glm::mat4_cast(transform.localRotation()) * glm::scale(glm::mat4(1.0f), transform.localScale());
}

// The outline grows with the pulsing overlay scale, so the highlight visibly breathes.
float outlineGrowth(const Outline& outline) {
    // A scale of 1 gives 1.07; from 8 upwards the growth stays at 1.14.
    return 1.06f + 0.01f * std::min(outline.overlayTextureScale, 8.0f);
}

void addHull(MeshBatcher& hulls, const GameObject& object, const Outline& outline) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const auto* mesh = object.getComponent<MeshRenderer>(); mesh && mesh->drawn()) {
        // The growth multiplies on the right, so it acts in the mesh's own space and swells the
        // hull around the mesh's origin rather than the world's.
        const glm::mat4 grown =
            glm::scale(object.transform().localToWorld(), glm::vec3(outlineGrowth(outline)));
        hulls.add(primitiveOf(mesh->shape), grown, outline.color);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        addHull(hulls, object.child(i), outline);
    }
}

} // namespace

void SceneMeshes::collect(Engine& engine) {
    // Advanced before the walk, so an entry whose seen differs from it afterwards was not met this
    // time.
    ++frame_;
    moving_.clear();
    for (std::vector<std::int32_t>& members : members_) {
        members.clear();
    }
    seeThrough_.clear();
    hulls_.clear();
    seenEntries_ = 0;
    // Lives until the walk ends, because the children's lazy matrices point back to it.
    const LazyWorld origin(nullptr, nullptr);
    engine.forEachRoot([this, &origin](GameObject& root) { visit(root, origin, 0); });
    // Every entry seen again: nothing left the scene, no need to look for what did.
    for (std::size_t i = 0; seenEntries_ != liveEntries_ && i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.id.generation == 0 || entry.seen == frame_) {
            continue;
        }
        if (entry.chunk >= 0) {
            dirty_[static_cast<std::size_t>(entry.chunk)] = true;
        }
        // If a new mesh took over the slot during this walk, the slot already points to the new
        // entry and must keep doing so.
        if (entryAt_[entry.id.index] == static_cast<std::int32_t>(i)) {
            entryAt_[entry.id.index] = -1;
        }
        entry.id = {};
        freeEntries_.push_back(static_cast<std::int32_t>(i));
        // Once the count is down to the entries seen, the loop condition ends the sweep early.
        --liveEntries_;
    }
    // Must follow the sweep, which marks the chunks that lost a mesh.
    rebuildDirtyChunks();
}

// Climbs to the nearest ancestor already worked out and caches each matrix on the way back, so
// siblings share their parent's result within one walk.
const glm::mat4& SceneMeshes::LazyWorld::get() const {
    if (!known_) {
        world_ = transform_ ? parent_->get() * localMatrix(*transform_) : glm::mat4(1.0f);
        known_ = true;
    }
    return world_;
}

void SceneMeshes::visit(GameObject& object, const LazyWorld& parentWorld, std::uint64_t parentStamp) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const LazyWorld world(&parentWorld, &object.transform());
    // Folding in the parent's stamp makes a change anywhere up the chain, or a new parent, alter
    // the stamp of everything below it, without computing a matrix.
    const std::uint64_t stamp =
        mix(mix(parentStamp, keyOf(object.handleId())), object.transform().changeCount());
    if (const auto* mesh = object.getComponent<MeshRenderer>(); mesh && mesh->drawn()) {
        const auto [at, created] = entryOf(mesh->handleId());
        // Taken only after entryOf, which may grow entries_ and move its elements.
        Entry& entry = entries_[static_cast<std::size_t>(at)];
        entry.seen = frame_;
        ++seenEntries_;
        const PrimitiveShape shape = primitiveOf(mesh->shape);
        const glm::vec4 colour = mesh->color();
        const bool facade = mesh->material && mesh->material->pattern == SurfacePattern::Facade &&
                            shape == PrimitiveShape::Box;
        const bool moved = !created && entry.stamp != stamp;
        const bool restyled = entry.colour != colour || entry.shape != shape ||
                              (entry.surface.x > 0.5f) != facade ||
                              (entry.surface.y > 0.5f) != mesh->smallProp;
        if (created || moved || restyled) {
            // The old chunk still has the mesh baked in at its former place or look, so it has to
            // be rebuilt without it.
            if (entry.chunk >= 0) {
                dirty_[static_cast<std::size_t>(entry.chunk)] = true;
            }
            entry.stamp = stamp;
            entry.model = world.get();
            entry.colour = colour;
            entry.shape = shape;
            entry.bounds = boundsOf(entry.model, halfExtentOf(shape));
            entry.surface = {facade ? 1.0f : 0.0f, mesh->smallProp ? 1.0f : 0.0f, 0.0f, 0.0f};
            entry.chunk = -1;
            // A new or merely restyled opaque mesh counts as settled and is placed in this same
            // frame. A moved one starts at 0, gains one per still frame and is placed on the 30th.
            entry.stillFrames = moved ? 0 : kFramesToSettle;
        } else if (entry.chunk < 0) {
            ++entry.stillFrames;
        }
        if (entry.chunk < 0 && entry.stillFrames >= kFramesToSettle && colour.a >= 1.0f) {
            place(entry);
        }
        if (entry.chunk >= 0) {
            members_[static_cast<std::size_t>(entry.chunk)].push_back(at);
        } else {
            // What moves is drawn plain: a car driving off never fades, and a wall only carries its
            // windows again once it stands still.
            if (colour.a < 1.0f) {
                seeThrough_.add(shape, entry.model, colour);
            } else {
                moving_.push_back({shape, entry.model, colour, entry.bounds});
            }
        }
    }
    // Does not depend on the object having a mesh itself: the hulls are gathered from its whole
    // active subtree.
    if (const auto* outline = object.getComponent<Outline>(); outline && outline->shows()) {
        addHull(hulls_, object, *outline);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        visit(object.child(i), world, stamp);
    }
}

// Compares the full id, not just the slot, so a mesh that reuses an index under another generation
// gets a fresh entry.
std::pair<std::int32_t, bool> SceneMeshes::entryOf(HandleId id) {
    if (id.index >= entryAt_.size()) {
        entryAt_.resize(id.index + 1, -1);
    }
    const std::int32_t found = entryAt_[id.index];
    if (found >= 0 && entries_[static_cast<std::size_t>(found)].id == id) {
        return {found, false};
    }
    // A slot reused by a new mesh leaves the old one's entry unseen, for the sweep to free.
    std::int32_t at = 0;
    if (freeEntries_.empty()) {
        at = static_cast<std::int32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        at = freeEntries_.back();
        freeEntries_.pop_back();
        // Wipes the previous owner's chunk, stamp and still count, which would otherwise pass to
        // the new mesh.
        entries_[static_cast<std::size_t>(at)] = Entry{};
    }
    entries_[static_cast<std::size_t>(at)].id = id;
    entryAt_[id.index] = at;
    ++liveEntries_;
    return {at, true};
}

void SceneMeshes::place(Entry& entry) {
    // Comes first because it may append a chunk, and dirty_ grows along with it.
    entry.chunk = chunkFor(entry.bounds);
    dirty_[static_cast<std::size_t>(entry.chunk)] = true;
}

int SceneMeshes::chunkFor(const Bounds& bounds) {
    const glm::vec3 size = bounds.high - bounds.low;
    const bool wide = std::max(size.x, size.z) >= kWideSize;
    const glm::vec3 point = bounds.centre();
    // Floor, not truncation: x = -5 falls in column -1 and x = 5 in column 0, where a plain cast
    // would put both in 0.
    const auto column = static_cast<std::int32_t>(std::floor(point.x / kChunkSize));
    const auto row = static_cast<std::int32_t>(std::floor(point.z / kChunkSize));
    const std::uint64_t cell = static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32 |
                               static_cast<std::uint32_t>(row);
    return chunkAt(wide ? kWideCell : cell, wide);
}

int SceneMeshes::chunkAt(std::uint64_t cell, bool wide) {
    // The size before the append is the new chunk's index. chunks_, dirty_ and members_ share that
    // index and must grow together.
    const auto [found, created] = chunkIndex_.try_emplace(cell, static_cast<int>(chunks_.size()));
    if (created) {
        chunks_.emplace_back().wide = wide;
        dirty_.push_back(true);
        members_.emplace_back();
    }
    return found->second;
}

void SceneMeshes::rebuildDirtyChunks() {
    chunksRebuilt_ = 0;
    changedBounds_ = {};
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        if (dirty_[i]) {
            // Read before the reset below, so the changed area also covers the places that meshes
            // have left.
            changedBounds_.grow(chunks_[i].solidBounds);
            changedBounds_.grow(chunks_[i].propBounds);
            chunks_[i].solid.clear();
            chunks_[i].facades.clear();
            chunks_[i].roofs.clear();
            chunks_[i].props.clear();
            chunks_[i].solidBounds = {};
            chunks_[i].propBounds = {};
            chunks_[i].casterBounds = {};
            ++chunksRebuilt_;
        }
    }
    if (chunksRebuilt_ == 0) {
        return;
    }
    // Collected from every placed plane, not only those in dirty chunks, since a box may stand on
    // ground held by another chunk. onTheGround reads the list in the loop below.
    grounds_.clear();
    for (const Entry& entry : entries_) {
        // Compares the height of the mesh's up axis with its length, so scale drops out. Tilts
        // beyond about 2.6 degrees and upside-down planes fail.
        const bool level = entry.model[1].y > 0.999f * glm::length(glm::vec3(entry.model[1]));
        if (entry.id.generation != 0 && entry.chunk >= 0 && entry.shape == PrimitiveShape::Plane && level) {
            // The y of these two-dimensional corners holds the world's z.
            grounds_.push_back({{entry.bounds.low.x, entry.bounds.low.z},
                                {entry.bounds.high.x, entry.bounds.high.z},
                                entry.bounds.low.y});
        }
    }
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        if (!dirty_[i]) {
            continue;
        }
        MeshChunk& chunk = chunks_[i];
        for (const std::int32_t at : members_[i]) {
            const Entry& entry = entries_[static_cast<std::size_t>(at)];
            const bool prop = entry.surface.y > 0.5f;
            const bool footed = entry.shape == PrimitiveShape::Box && onTheGround(entry);
            // A small prop with a facade pattern goes whole into the props, so that it still fades
            // with distance.
            if (!prop && entry.surface.x > 0.5f) {
                // The facade's windows are on the walls only; its roof and floor are the wall's colour
                // darkened, which the plain program draws alike for less.
                chunk.facades.add(entry.shape, entry.model, entry.colour, footed, BoxFaces::Walls);
                chunk.roofs.add(entry.shape, entry.model,
                                glm::vec4(glm::vec3(entry.colour) * kFacadeCapShade, entry.colour.a), footed,
                                BoxFaces::Caps);
            } else {
                (prop ? chunk.props : chunk.solid).add(entry.shape, entry.model, entry.colour, footed);
            }
            (prop ? chunk.propBounds : chunk.solidBounds).grow(entry.bounds);
            if (entry.shape != PrimitiveShape::Plane) {
                chunk.casterBounds.grow(entry.bounds);
            }
        }
        // Patches lie on patches: the top one first lets the depth test spare the ones below.
        chunk.solid.sortHighestFirst();
        chunk.roofs.sortHighestFirst();
        changedBounds_.grow(chunk.solidBounds);
        changedBounds_.grow(chunk.propBounds);
    }
    std::fill(dirty_.begin(), dirty_.end(), false);
}

bool SceneMeshes::onTheGround(const Entry& entry) const {
    // Touching it: a car's body above its wheels, a drone on a pad, stands on none.
    constexpr float kTouching = 0.05f; // metres
    // Only the middle of the underside is tested, so a box overhanging an edge still counts. With
    // ground at 0, an underside at 0.04 touches and one at 0.06 does not.
    const glm::vec3 foot((entry.bounds.low.x + entry.bounds.high.x) * 0.5f, entry.bounds.low.y,
                         (entry.bounds.low.z + entry.bounds.high.z) * 0.5f);
    return std::any_of(grounds_.begin(), grounds_.end(), [&foot](const Ground& ground) {
        return std::abs(foot.y - ground.height) <= kTouching && foot.x >= ground.low.x &&
               foot.x <= ground.high.x && foot.z >= ground.low.y && foot.z <= ground.high.y;
    });
}

void SceneMeshes::topDownTiles(MeshBatcher& tiles, const Frustum* within) const {
    tiles.clear();
    for (const Entry& entry : entries_) {
        if (entry.id.generation == 0 || (within && !within->intersects(entry.bounds))) {
            continue;
        }
        // The top face of the shape's bounding box, turned with the mesh.
        const glm::vec3 half = halfExtentOf(entry.shape);
        // Lifts the 10 x 10 plane to the top of the box and shrinks it to the box's width and
        // depth: a half extent of 0.5 gives a factor of 0.1, hence a tile 1 across.
        const glm::mat4 top = entry.model * glm::translate(glm::mat4(1.0f), {0.0f, half.y, 0.0f}) *
                              glm::scale(glm::mat4(1.0f), {half.x / 5.0f, 1.0f, half.z / 5.0f});
        tiles.add(PrimitiveShape::Plane, top, entry.colour);
    }
}

Bounds SceneMeshes::stillCasterBounds() const {
    Bounds all;
    for (const MeshChunk& chunk : chunks_) {
        all.grow(chunk.casterBounds);
    }
    return all;
}

long long SceneMeshes::sceneTriangles(const ShapeMeshes& shapes) const {
    // Each drawn mesh sits in just one of the see-through, moving or chunk lists, so nothing is
    // counted twice; outline hulls are left out.
    long long total = seeThrough_.triangles(shapes);
    for (const MovingMesh& mesh : moving_) {
        total += shapes.trianglesOf(mesh.shape);
    }
    for (const MeshChunk& chunk : chunks_) {
        total += chunk.solid.triangles(shapes) + chunk.facades.triangles(shapes) +
                 chunk.roofs.triangles(shapes) + chunk.props.triangles(shapes);
    }
    return total;
}

} // namespace engine::render
