/*
 * Bakes geometry into a single Detour tile and answers point and path queries on it. bake passes
 * the tile from bakeTile to Impl::create, which sets up the mesh and then the query object over
 * it. A query first turns its area mask into filter flags, then snaps its points to polygons; a
 * path search goes on to find a chain of polygons and pull a line of corners through it. The
 * filter and the path buffers live in Impl and are overwritten by const queries, so queries on one
 * mesh must not run at the same time.
 */
#include "engine/nav/nav_mesh.hpp"

#include "engine/nav/nav_mesh_impl.hpp"
#include "engine/nav/recast_bake.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::nav {
namespace {

// Detour flags are 16 bits: areas 0..15; higher mask bits match nothing.
unsigned short includeFlagsOf(int areaMask) {
    // Mask -1 becomes 0xffff, 1 << 3 becomes 0x0008, and a mask with only bit 31 becomes 0, which
    // no polygon passes.
    return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu);
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void report(std::string* out, const std::string& error) {
    if (out != nullptr) {
        *out = error;
    }
}

} // namespace

// Takes over the tile's bytes only once the mesh has accepted them; on an earlier failure they
// stay with the caller's TileData, which frees them. A failure returns null with the reason in
// error.
std::unique_ptr<NavMesh::Impl> NavMesh::Impl::create(detail::TileData& tile, const NavAreas& areas,
                                                     std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->mesh || !impl->query) {
        error = "out of memory for the Detour mesh";
        return nullptr;
    }
    if (dtStatusFailed(impl->mesh->init(tile.bytes.get(), tile.size, DT_TILE_FREE_DATA))) {
        error = "Detour refused the tile data";
        return nullptr;
    }
    // Must follow a successful init: released earlier, a refused tile would leak, and not released
    // at all, the bytes would be freed twice.
    static_cast<void>(tile.bytes.release()); // the mesh frees it now
    // The query keeps a plain pointer to the mesh, so the mesh has to be initialized first and
    // stay at the same address.
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes))) {
        error = "out of memory for the Detour query";
        return nullptr;
    }
    impl->areas = areas;
    return impl;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// A move hands over only the Impl pointer, so the mesh stays where the query expects it. The
// moved-from object has no Impl and must not be queried.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

// On failure the result is empty and the reason goes to error, if given; on success error is left
// untouched.
std::optional<NavMesh> NavMesh::bake(const NavMeshGeometry& geometry, const BuildSettings& settings,
                                     std::string* error) {
    std::string reason;
    detail::TileData tile;
    if (!detail::bakeTile(geometry, settings, tile, reason)) {
        report(error, "nav mesh bake failed: " + reason);
        return std::nullopt;
    }
    std::unique_ptr<Impl> impl = Impl::create(tile, geometry.names, reason);
    if (!impl) {
        report(error, "nav mesh bake failed: " + reason);
        return std::nullopt;
    }
    return NavMesh(std::move(impl));
}

const NavAreas& NavMesh::areas() const {
    return impl_->areas;
}

glm::vec3 NavMesh::endpointSearchExtents() const {
    return impl_->endpointExtents;
}

void NavMesh::setEndpointSearchExtents(glm::vec3 halfExtents) {
    impl_->endpointExtents = halfExtents;
}

int NavMesh::polygonCount() const {
    const dtNavMesh& mesh = *impl_->mesh;
    // Tile 0 is the whole mesh, since a bake produces one tile.
    return mesh.getTile(0)->header->polyCount;
}

bool NavMesh::samplePosition(glm::vec3 point, float maxDistance, int areaMask, glm::vec3& hit) const {
    if (!finite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f) {
        return false;
    }
    // Constness does not pass through the unique_ptr, which lets a const query change the filter.
    Impl& impl = *impl_;
    impl.filter.setIncludeFlags(includeFlagsOf(areaMask));
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    glm::vec3 nearest{};
    const dtStatus status = impl.query->findNearestPoly(glm::value_ptr(point), extents, &impl.filter, &ref,
                                                        glm::value_ptr(nearest));
    // Detour reports success with ref 0 when the box holds no polygon.
    if (dtStatusFailed(status) || ref == 0) {
        return false;
    }
    const glm::vec3 offset = nearest - point;
    // The search volume is a box, so its corners reach beyond maxDistance. With maxDistance 2, a
    // nearest point offset by (1.5, 0, 1.5) is inside the box, but its squared distance of 4.5
    // exceeds 4 and it is rejected.
    if (glm::dot(offset, offset) > maxDistance * maxDistance) {
        return false;
    }
    hit = nearest;
    return true;
}

// Returns true only for a path that reaches the goal. A partial path returns false as well but
// leaves its corners and status in path, so callers can still follow it; the other failures leave
// path cleared.
bool NavMesh::calculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavPath& path) const {
    path.clear();
    if (!finite(from) || !finite(to)) {
        return false;
    }
    Impl& impl = *impl_;
    impl.filter.setIncludeFlags(includeFlagsOf(areaMask));
    const float* extents = glm::value_ptr(impl.endpointExtents);
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start{};
    glm::vec3 end{};
    // Both ends are moved to the nearest allowed polygon within the endpoint extents. Success with
    // ref 0 means nothing was found there, hence the separate tests.
    if (dtStatusFailed(impl.query->findNearestPoly(glm::value_ptr(from), extents, &impl.filter, &startRef,
                                                   glm::value_ptr(start))) ||
        startRef == 0 ||
        dtStatusFailed(impl.query->findNearestPoly(glm::value_ptr(to), extents, &impl.filter, &endRef,
                                                   glm::value_ptr(end))) ||
        endRef == 0) {
        return false;
    }

    int polygonCount = 0;
    const dtStatus found =
        impl.query->findPath(startRef, endRef, glm::value_ptr(start), glm::value_ptr(end), &impl.filter,
                             impl.pathPolygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) {
        return false;
    }
    int cornerCount = 0;
    // Reduces the polygon chain to the points where the shortest line through it bends. The two
    // null arguments skip the per-corner flags and polygon refs, which are not used here.
    const dtStatus straightened = impl.query->findStraightPath(
        glm::value_ptr(start), glm::value_ptr(end), impl.pathPolygons.data(), polygonCount,
        impl.cornerFloats.data(), nullptr, nullptr, &cornerCount, NavPath::kMaxCorners);
    if (dtStatusFailed(straightened) || cornerCount == 0) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        // Corners are packed as x, y, z, so corner 2 starts at float 6.
        const float* corner = &impl.cornerFloats[3 * static_cast<std::size_t>(i)];
        path.cornerPoints[static_cast<std::size_t>(i)] = {corner[0], corner[1], corner[2]};
    }
    path.cornerCount = cornerCount;
    // A partial search ends on the polygon closest to the goal; a full buffer cuts the path short.
    const bool reachesGoal = impl.pathPolygons[static_cast<std::size_t>(polygonCount - 1)] == endRef &&
                             !dtStatusDetail(found, DT_PARTIAL_RESULT) &&
                             !dtStatusDetail(straightened, DT_BUFFER_TOO_SMALL);
    path.status = reachesGoal ? NavPathStatus::Complete : NavPathStatus::Partial;
    return reachesGoal;
}

} // namespace engine::nav
