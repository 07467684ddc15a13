#pragma once
// Owning pointers for Detour objects and Detour-allocated tile data (internal to engine_nav).
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <memory>

namespace engine::nav::detail {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct DetourDataDeleter {
    void operator()(unsigned char* data) const { dtFree(data); }
};

using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter>;

// Tile data as dtCreateNavMeshData makes it; dtNavMesh frees it once it owns it.
struct TileData {
    std::unique_ptr<unsigned char, DetourDataDeleter> bytes;
    int size = 0;
};

} // namespace engine::nav::detail
