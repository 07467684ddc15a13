#include "raw_detour.hpp"

#include <DetourAlloc.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace game_bench {

RawDetour::RawDetour(const engine::nav::NavMesh& mesh)
    : mesh_(dtAllocNavMesh()), query_(dtAllocNavMeshQuery()) {
    const std::vector<std::uint8_t> bytes = mesh.serialize();
    std::size_t offset = 16;
    for (int area = 0; area < 16; ++area) {
        offset += 2 + static_cast<std::size_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    offset += 4;
    const int size = static_cast<int>(bytes.size() - offset);
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    std::memcpy(data, bytes.data() + offset, static_cast<std::size_t>(size));
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA)) ||
        dtStatusFailed(query_->init(mesh_.get(), engine::nav::NavMesh::kMaxSearchNodes))) {
        std::fprintf(stderr, "raw Detour mesh failed\n");
        std::abort();
    }
}

} // namespace game_bench
