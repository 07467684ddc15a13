/*
 * Copies the Detour tile out of a serialized mesh once, then answers path queries on it with
 * direct Detour calls. planPath() works in stages that feed each other: destination to goal point,
 * both ends to polygons, polygons to a corridor, corridor to corners. Each call reuses the public
 * scratch arrays, so a result lasts until the next call.
 */
#include "raw_detour.hpp"

#include <DetourAlloc.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace game_bench {

RawDetour::RawDetour(const engine::nav::NavMesh& mesh)
    : mesh_(dtAllocNavMesh()), query_(dtAllocNavMeshQuery()) {
    const std::vector<std::uint8_t> bytes = mesh.serialize();
    std::size_t offset = 16;
    for (int area = 0; area < 16; ++area) {
        // The length is little-endian: bytes 5 and 0 skip 2 + 5 = 7, an empty name skips 2.
        offset += 2 + static_cast<std::size_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    offset += 4;
    const int size = static_cast<int>(bytes.size() - offset);
    // DT_TILE_FREE_DATA makes the mesh free this buffer with Detour's allocator, so it must come
    // from dtAlloc and not point into the local bytes.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    std::memcpy(data, bytes.data() + offset, static_cast<std::size_t>(size));
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA)) ||
        dtStatusFailed(query_->init(mesh_.get(), engine::nav::NavMesh::kMaxSearchNodes))) {
        std::fprintf(stderr, "raw Detour mesh failed\n");
        std::abort();
    }
}

int RawDetour::planPath(glm::vec3 source, glm::vec3 destination, float sampleRadius,
                        const dtQueryFilter& destinationFilter, glm::vec3 endpointExtents,
                        const dtQueryFilter& pathFilter) {
    const float sampleExtents[3] = {sampleRadius, sampleRadius, sampleRadius};
    dtPolyRef goalRef = 0;
    glm::vec3 goal;
    query_->findNearestPoly(glm::value_ptr(destination), sampleExtents, &destinationFilter, &goalRef,
                            glm::value_ptr(goal));
    const glm::vec3 offset = goal - destination;
    // The search box reaches further than the radius at its corners: with radius 2, an offset of
    // (1.5, 0, 1.5) fits the box, but 4.5 > 4 rejects it.
    if (goalRef == 0 || glm::dot(offset, offset) > sampleRadius * sampleRadius) {
        return 0;
    }
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    query_->findNearestPoly(glm::value_ptr(source), glm::value_ptr(endpointExtents), &pathFilter, &startRef,
                            glm::value_ptr(start));
    if (startRef == 0) {
        return 0;
    }
    // The goal was found under destinationFilter, so its polygon is looked up again under
    // pathFilter.
    query_->findNearestPoly(glm::value_ptr(goal), glm::value_ptr(endpointExtents), &pathFilter, &endRef,
                            glm::value_ptr(end));
    if (endRef == 0) {
        return 0;
    }
    int polygonCount = 0;
    // For an unreachable end Detour gives the corridor to the closest polygon it found, so a
    // nonzero count does not prove arrival.
    query_->findPath(startRef, endRef, glm::value_ptr(start), glm::value_ptr(end), &pathFilter,
                     polygons.data(), &polygonCount, static_cast<int>(polygons.size()));
    if (polygonCount == 0) {
        return 0;
    }
    int cornerCount = 0;
    query_->findStraightPath(glm::value_ptr(start), glm::value_ptr(end), polygons.data(), polygonCount,
                             corners.data(), nullptr, nullptr, &cornerCount,
                             engine::nav::NavPath::kMaxCorners);
    benchmark::DoNotOptimize(corners.data());
    return cornerCount;
}

} // namespace game_bench
