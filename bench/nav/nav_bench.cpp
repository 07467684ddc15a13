// Path queries through NavMesh against the same Detour calls made directly, and the city's bake time.
#include "city.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "support/goals.hpp"
#include "support/interleaved.hpp"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::nav::NavMesh;
using engine::nav::NavPath;

// The area id is a bit position: kRoad is 1, so the mask is 2, and sidewalks (bit 2) and parks
// (bit 3) stay out of every query.
constexpr int kCarMask = 1 << bench_nav::kRoad;
constexpr float kSampleRadius = 4.0f;        // a destination picked near a street
constexpr float kCarAiSampleRadius = 150.0f; // what the car AI asks for around a random destination
constexpr float kEndpointExtent = 2.0f;      // NavMesh's default endpoint search box

// The first call bakes the mesh and later calls share it. A failed bake aborts, since the path
// queries have nothing to run on without it.
const NavMesh& cityMesh() {
    static const NavMesh mesh = [] {
        std::string error;
        std::optional<NavMesh> baked = NavMesh::bake(bench_nav::makeCity(), {}, &error);
        if (!baked) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return std::move(*baked);
    }();
    return mesh;
}

// `from` already lies on the road, while `target` is the random point before snapping, so each
// timed query has to find its nearest road point itself.
struct Query {
    glm::vec3 from;
    glm::vec3 target;
};

// Random start and target points on the streets, each pair joined by a complete path.
const std::vector<Query>& queries() {
    static const std::vector<Query> list = [] {
        std::vector<Query> out;
        // The fixed seed gives the same list in each run of one build, which keeps timings
        // comparable.
        std::mt19937 random(42);
        std::uniform_real_distribution<float> coordinate(0.0f, bench_nav::kCitySize);
        NavPath path;
        // Rejected pairs are simply drawn again, so the loop ends only once 256 pairs have passed
        // all three checks.
        while (out.size() < 256) {
            glm::vec3 from;
            glm::vec3 target;
            const glm::vec3 a{coordinate(random), 0.0f, coordinate(random)};
            const glm::vec3 b{coordinate(random), 0.0f, coordinate(random)};
            if (cityMesh().samplePosition(a, kSampleRadius, kCarMask, from) &&
                cityMesh().samplePosition(b, kSampleRadius, kCarMask, target) &&
                cityMesh().calculatePath(from, target, kCarMask, path)) {
                // Stores b and not the snapped target; the snapped one served only to prove that a
                // path exists.
                out.push_back({from, b});
            }
        }
        return out;
    }();
    return list;
}

// Detour's objects come from its own allocator, so they must go back through its free functions
// and not through delete.
struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// The same tile in a plain dtNavMesh, taken out of NavMesh::serialize(): a 16-byte header, 16 area names
// (u16 length + text), the u32 tile size, then the tile.
struct RawDetour {
    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh{dtAllocNavMesh()};
    // Declared after the mesh so that it is destroyed first: the query keeps a pointer to the
    // mesh.
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query{dtAllocNavMeshQuery()};
    std::vector<dtPolyRef> polygons = std::vector<dtPolyRef>(NavMesh::kMaxPathPolygons);
    // Three floats, x, y and z, for each corner.
    std::vector<float> corners = std::vector<float>(3 * NavPath::kMaxCorners);

    RawDetour() {
        const std::vector<std::uint8_t> bytes = cityMesh().serialize();
        std::size_t offset = 16;
        for (int area = 0; area < 16; ++area) {
            // The length is stored low byte first. "Road" has length 4 and moves the offset by 6;
            // an unnamed area takes just its 2 length bytes.
            offset += 2 + (bytes[offset] | (bytes[offset + 1] << 8));
        }
        offset += 4;
        // The tile runs to the end of the bytes, so its size is what remains after the offset.
        // Anything serialized behind the tile would break this.
        const int size = static_cast<int>(bytes.size() - offset);
        // DT_TILE_FREE_DATA hands this buffer to the mesh, which releases it with Detour's free
        // function. It therefore has to come from dtAlloc and cannot be the local vector's memory.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(data, bytes.data() + offset, static_cast<std::size_t>(size));
        if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA)) ||
            dtStatusFailed(query->init(mesh.get(), NavMesh::kMaxSearchNodes))) {
            std::fprintf(stderr, "raw Detour mesh failed\n");
            std::abort();
        }
    }
};

// Built on first use from cityMesh(), then shared, scratch buffers included, by all raw queries.
RawDetour& rawDetour() {
    static RawDetour raw;
    return raw;
}

// One query of the list through NavMesh; gives the corners of its path.
int navMeshQuery(const Query& q, float sampleRadius, NavPath& path) {
    const NavMesh& mesh = cityMesh();
    glm::vec3 goal;
    if (mesh.samplePosition(q.target, sampleRadius, kCarMask, goal)) {
        mesh.calculatePath(q.from, goal, kCarMask, path);
    }
    benchmark::DoNotOptimize(path);
    return path.cornerCount;
}

// The same query as the Detour calls NavMesh makes, made directly.
int rawDetourQuery(const Query& q, float sampleRadius, const dtQueryFilter& filter) {
    RawDetour& raw = rawDetour();
    // Detour takes half extents: a radius of 4 searches a box 8 m wide, and 150 one 300 m wide,
    // more than the whole city.
    const float sampleExtents[3] = {sampleRadius, sampleRadius, sampleRadius};
    const float endpointExtents[3] = {kEndpointExtent, kEndpointExtent, kEndpointExtent};
    dtPolyRef goalRef = 0;
    glm::vec3 goal;
    raw.query->findNearestPoly(glm::value_ptr(q.target), sampleExtents, &filter, &goalRef,
                               glm::value_ptr(goal));
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    // Both endpoints are looked up again in the small box, though the goal was just snapped:
    // calculatePath receives points, not polygon references, so the raw side must pay for the same
    // three searches.
    raw.query->findNearestPoly(glm::value_ptr(q.from), endpointExtents, &filter, &startRef,
                               glm::value_ptr(start));
    raw.query->findNearestPoly(glm::value_ptr(goal), endpointExtents, &filter, &endRef, glm::value_ptr(end));
    int polygonCount = 0;
    raw.query->findPath(startRef, endRef, glm::value_ptr(start), glm::value_ptr(end), &filter,
                        raw.polygons.data(), &polygonCount, NavMesh::kMaxPathPolygons);
    int cornerCount = 0;
    // Pulls the polygon corridor from findPath into corner points. The two null arguments decline
    // the per-corner flags and polygon references.
    raw.query->findStraightPath(glm::value_ptr(start), glm::value_ptr(end), raw.polygons.data(), polygonCount,
                                raw.corners.data(), nullptr, nullptr, &cornerCount, NavPath::kMaxCorners);
    benchmark::DoNotOptimize(raw.corners.data());
    return cornerCount;
}

// Both sides walk the same list of queries, taking turns at going first.
void pathQueryVsRawDetour(benchmark::State& state, float sampleRadius) {
    const std::vector<Query>& list = queries();
    // Builds the raw mesh now, as queries() above did for the baked mesh and the list, so that no
    // setup falls into the timed rounds.
    rawDetour();
    dtQueryFilter filter;
    filter.setIncludeFlags(kCarMask);
    NavPath path;
    // Each side has its own cursor, so both meet the same queries in the same order whoever goes
    // first. The index wraps: call 256 takes query 0 again.
    std::size_t oursNext = 0;
    std::size_t rawNext = 0;
    int ours = 0;
    int raw = 0;
    bench::interleave(
        state, [&] { ours += navMeshQuery(list[oursNext++ % list.size()], sampleRadius, path); },
        [&] { raw += rawDetourQuery(list[rawNext++ % list.size()], sampleRadius, filter); });
    // Average corners per iteration for each side; a gap between the two counters would mean that
    // the sides are not doing the same work.
    state.counters["corners"] = benchmark::Counter(ours, benchmark::Counter::kAvgIterations);
    state.counters["raw_corners"] = benchmark::Counter(raw, benchmark::Counter::kAvgIterations);
}

void BM_PathQueryVsRawDetour(benchmark::State& state) {
    pathQueryVsRawDetour(state, kSampleRadius);
}
void BM_CarAiQueryVsRawDetour(benchmark::State& state) {
    pathQueryVsRawDetour(state, kCarAiSampleRadius);
}

void BM_SamplePosition(benchmark::State& state) {
    // Mesh and list are fetched before the loop, because the first call to either builds it.
    const NavMesh& mesh = cityMesh();
    const std::vector<Query>& list = queries();
    std::size_t next = 0;
    for (auto _ : state) {
        glm::vec3 hit;
        benchmark::DoNotOptimize(
            mesh.samplePosition(list[next++ % list.size()].target, kSampleRadius, kCarMask, hit));
    }
}

// Args: cell size in centimetres, partition (0 watershed, 1 monotone).
void BM_BakeCity(benchmark::State& state) {
    const engine::nav::NavMeshGeometry city = bench_nav::makeCity();
    engine::nav::BuildSettings settings;
    // Benchmark arguments are integers, hence centimetres: 30 becomes a cell of 0.3 m.
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    settings.partition = static_cast<engine::nav::Partition>(state.range(1));
    for (auto _ : state) {
        std::optional<NavMesh> mesh = NavMesh::bake(city, settings);
        if (!mesh) {
            state.SkipWithError("bake failed");
            // After SkipWithError the loop must be left by hand.
            break;
        }
        // Set inside the loop because the mesh lives for one iteration only; each pass overwrites
        // the value.
        state.counters["polygons"] = mesh->polygonCount();
    }
}

void BM_LoadCityFromBytes(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = cityMesh().serialize();
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::fromBytes(bytes));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_HashCityInput(benchmark::State& state) {
    const engine::nav::NavMeshGeometry city = bench_nav::makeCity();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::nav::hashBakeInput(city, {}));
    }
}

// MinTime also appends "/min_time:1.000" to the benchmark's name, and the goals in main() look it
// up by that full name.
BENCHMARK(BM_PathQueryVsRawDetour)->MinTime(1.0);
BENCHMARK(BM_CarAiQueryVsRawDetour)->MinTime(1.0);
BENCHMARK(BM_SamplePosition);
// The arguments become part of the name too: {30, 0} runs as "BM_BakeCity/30/0", the one bake that
// has a goal.
BENCHMARK(BM_BakeCity)->Args({30, 0})->Args({30, 1})->Args({50, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCityFromBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HashCityInput)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    // The limit is a ratio: 1.2 allows NavMesh 20 % more time than the direct calls. The bake's
    // 250 below is in milliseconds.
    goals.interleavedAtMost("Path query (nearest point + path + corners) vs raw Detour",
                            "BM_PathQueryVsRawDetour/min_time:1.000", 1.2);
    goals.interleavedAtMost("Car AI path query (150 m nearest point) vs raw Detour",
                            "BM_CarAiQueryVsRawDetour/min_time:1.000", 1.2);
    goals.atMost("Navmesh bake of the 200 m city", "BM_BakeCity/30/0", 250.0, "ms");
    return goals.run(argc, argv);
}
