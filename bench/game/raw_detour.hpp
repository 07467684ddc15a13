#pragma once
// The tile of a baked NavMesh in a plain dtNavMesh and dtNavMeshQuery, for timing our navigation layer
// against the same Detour calls made directly. The tile is taken out of NavMesh::serialize(): a 16-byte
// header, 16 area names (u16 length + text), the u32 tile size, then the tile.
#include "engine/nav/nav_mesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <array>
#include <memory>

namespace game_bench {

class RawDetour {
public:
    explicit RawDetour(const engine::nav::NavMesh& mesh);
    RawDetour(const RawDetour&) = delete;
    RawDetour& operator=(const RawDetour&) = delete;

    dtNavMeshQuery& query() { return *query_; }
    // The calls a car's planning attempt makes through NavMesh::samplePosition and
    // NavMesh::calculatePath, with their early exits: the point of `destinationFilter` nearest to
    // `destination` within `sampleRadius`, both endpoints' polygons, the polygon path and its corners.
    // Gives the number of corners, 0 when a call found nothing.
    int planPath(glm::vec3 source, glm::vec3 destination, float sampleRadius,
                 const dtQueryFilter& destinationFilter, glm::vec3 endpointExtents,
                 const dtQueryFilter& pathFilter);
    // The same scratch space NavMesh keeps, so neither side allocates.
    std::array<dtPolyRef, engine::nav::NavMesh::kMaxPathPolygons> polygons{};
    std::array<float, 3 * engine::nav::NavPath::kMaxCorners> corners{};

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
};

} // namespace game_bench
