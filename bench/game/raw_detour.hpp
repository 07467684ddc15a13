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
