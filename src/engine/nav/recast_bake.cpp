/*
 * Bakes a triangle soup into the bytes of one Detour tile. bakeTile checks settings and geometry,
 * converts metres to cells, and then runs the Recast stages, each feeding the next: heightfield,
 * compact heightfield, regions, contours, polygons, height detail. Area numbers travel with the
 * triangles through these stages and end up as polygon areas and flags. The stages share one
 * BakeContext, whose last error line is added to the reason when a Recast step fails. Their order
 * matters, because filtering, blocking and erosion change what the later stages see as walkable.
 */
#include "engine/nav/recast_bake.hpp"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <vector>

namespace engine::nav::detail {
namespace {

// Recast objects come from rcAlloc functions and have to go back through the matching rcFree
// function, so each type gets its own deleter. With them, every early return in bakeTile releases
// what was built so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourSetDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct PolyMeshDetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps Recast's last error line so that a failed step can say why.
class BakeContext final : public rcContext {
public:
    // True turns logging on; without it Recast would not pass its messages to doLog.
    BakeContext() : rcContext(true) {}
    const std::string& lastError() const { return lastError_; }

protected:
    // Recast calls this for every log line. Progress and warnings are dropped, and a later error
    // replaces an earlier one.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) {
            lastError_.assign(message, static_cast<std::size_t>(length));
        }
    }

private:
    std::string lastError_;
};

// Keeps 0.3 / 0.15 from rounding to 1 cell of climb through float error.
constexpr float kRoundingSlack = 1e-3f;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool checkSettings(const BuildSettings& s, std::string& error) {
    const float values[] = {s.cellSize,      s.cellHeight,    s.agentHeight,          s.agentRadius,
                            s.agentMaxClimb, s.agentMaxSlope, s.regionMinArea,        s.regionMergeArea,
                            s.edgeMaxLength, s.edgeMaxError,  s.detailSampleDistance, s.detailMaxError};
    for (const float value : values) {
        // The isfinite test is needed as well, since NaN compares false with everything and would
        // pass the range check alone.
        if (!std::isfinite(value) || value < 0.0f) {
            error = "build settings must be finite and not negative";
            return false;
        }
    }
    if (s.cellSize <= 0.0f || s.cellHeight <= 0.0f) {
        error = "cell size and cell height must be positive";
        return false;
    }
    // Guarantees that makeConfig gives a walkableHeight of at least 3 cells, the lowest value
    // Recast accepts.
    if (s.agentHeight < 3.0f * s.cellHeight) {
        error = "agent height must be at least three cell heights";
        return false;
    }
    // Recast compares the upward part of a triangle's normal with the cosine of this angle, which
    // falls to 0 at 90 degrees.
    if (s.agentMaxSlope >= 90.0f) {
        error = "agent max slope must be below 90 degrees";
        return false;
    }
    if (s.detailSampleDistance < s.cellSize) {
        error = "detail sample distance must be at least one cell size";
        return false;
    }
    return true;
}

bool checkGeometry(const NavMeshGeometry& g, std::string& error) {
    if (g.vertices.empty() || g.indices.empty()) {
        error = "geometry has no triangles";
        return false;
    }
    if (g.indices.size() % 3 != 0) {
        error = "index count is not a multiple of 3";
        return false;
    }
    if (g.areas.size() != g.indices.size() / 3) {
        error = "geometry needs one area per triangle";
        return false;
    }
    const auto vertexCount = static_cast<long long>(g.vertices.size());
    // Recast reads vertices through these indices without checking them, so a bad one would read
    // outside the array.
    for (const int index : g.indices) {
        if (index < 0 || index >= vertexCount) {
            error = "triangle index out of range";
            return false;
        }
    }
    for (const glm::vec3& v : g.vertices) {
        if (!finite(v)) {
            error = "vertex is not finite";
            return false;
        }
    }
    for (const BlockedBox& box : g.blockedBoxes) {
        if (!finite(box.min) || !finite(box.max) || box.min.x > box.max.x || box.min.y > box.max.y ||
            box.min.z > box.max.z) {
            error = "blocked box needs finite corners with min <= max";
            return false;
        }
    }
    for (const std::int8_t area : g.areas) {
        if (area != kObstacleArea && (area < 0 || area >= kMaxAreas)) {
            error = "triangle area must be 0..15 or kObstacleArea";
            return false;
        }
    }
    return true;
}

// Converts metres to whole cells, rounding against the agent: height and radius go up, climb goes
// down. With 0.3 m cells a radius of 0.5 m is 1.67 cells and becomes 2, so agents keep 0.6 m from
// walls. The slack keeps a quotient such as 10.000001 from becoming 11.
bool makeConfig(const BuildSettings& s, const std::vector<float>& verts, rcConfig& cfg, std::string& error) {
    cfg = rcConfig{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kRoundingSlack));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + kRoundingSlack));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kRoundingSlack));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError / s.cellSize;
    // Areas are divided by the area of one cell: 2 square metres at a cell size of 0.3 give 22.2,
    // cut to 22 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Both detail values stay in metres, unlike the cell counts above.
    cfg.detailSampleDist = s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailMaxError;
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
    // Computed in double and tested before rcCalcGridSize, which converts to int and could
    // overflow on a huge span.
    const double cellsX = std::ceil((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
    const double cellsZ = std::ceil((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
    if (cellsX > kMaxGridCells || cellsZ > kMaxGridCells) {
        error = "geometry spans more than " + std::to_string(kMaxGridCells) + " cells per side";
        return false;
    }
    // Rounds to the nearest cell, so a strip 0.1 m wide at a cell size of 0.3 gets a width of 0
    // and is refused below.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast's rasteriser crashes on an empty grid.
    if (cfg.width < 1 || cfg.height < 1) {
        error = "nothing is walkable: the geometry covers no ground";
        return false;
    }
    return true;
}

// Recast marks walkable triangles with its own id; replace it with ours and leave the rest unwalkable.
std::vector<unsigned char> triangleAreas(BakeContext& ctx, const NavMeshGeometry& g, const rcConfig& cfg,
                                         const std::vector<float>& verts) {
    const int triangleCount = static_cast<int>(g.areas.size());
    // Starts as unwalkable because rcMarkWalkableTriangles writes only the triangles it accepts;
    // steep and downward-facing ones keep this value.
    std::vector<unsigned char> areas(g.areas.size(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), static_cast<int>(verts.size() / 3),
                            g.indices.data(), triangleCount, areas.data());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const bool walkable = areas[i] == RC_WALKABLE_AREA && g.areas[i] != kObstacleArea;
        areas[i] = walkable ? detourAreaOf(g.areas[i]) : RC_NULL_AREA;
    }
    return areas;
}

// Splits the walkable cells into regions. Watershed needs the distance field first, while monotone
// works without it. The border size is 0 because the whole map is a single tile with no neighbours
// to overlap.
bool buildRegions(BakeContext& ctx, const BuildSettings& s, const rcConfig& cfg, rcCompactHeightfield& chf) {
    switch (s.partition) {
    case Partition::Watershed:
        return rcBuildDistanceField(&ctx, chf) &&
               rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    case Partition::Monotone:
        return rcBuildRegionsMonotone(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    }
    return false;
}

// Gives false so that callers can report and return in one statement. The result reads like
// "building contours failed: " followed by Recast's message, or just the first part when nothing
// was logged.
bool fail(std::string& error, const std::string& what, const BakeContext& ctx) {
    error = ctx.lastError().empty() ? what : what + ": " + ctx.lastError();
    return false;
}

} // namespace

// Writes `tile` only after the last step has succeeded, so a failed bake leaves it as it was.
bool bakeTile(const NavMeshGeometry& geometry, const BuildSettings& settings, TileData& tile,
              std::string& error) {
    if (!checkSettings(settings, error) || !checkGeometry(geometry, error)) {
        return false;
    }
    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (const glm::vec3& v : geometry.vertices) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    rcConfig cfg;
    if (!makeConfig(settings, verts, cfg, error)) {
        return false;
    }

    BakeContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return fail(error, "out of memory for the heightfield", ctx);
    }
    const std::vector<unsigned char> areas = triangleAreas(ctx, geometry, cfg, verts);
    // Unwalkable triangles are rasterised too, since walls and ceilings have to take up space to
    // limit the headroom and block the way.
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), geometry.indices.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        return fail(error, "rasterising the triangles failed", ctx);
    }
    // Has to run before the other two filters: it makes low steps such as kerbs walkable again,
    // and would otherwise undo what the ledge filter removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return fail(error, "building the compact heightfield failed", ctx);
    }
    // The compact heightfield holds all that the later stages need, so the larger grid is freed
    // early to lower peak memory.
    solid.reset();
    // Before erosion, so that agents keep their radius from blocked volumes too.
    for (const BlockedBox& box : geometry.blockedBoxes) {
        rcMarkBoxArea(&ctx, glm::value_ptr(box.min), glm::value_ptr(box.max), RC_NULL_AREA, *chf);
    }
    // Shrinks the walkable area by the agent radius, so that paths can treat the agent as a point.
    // It has to precede the regions, which are built from what remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        return fail(error, "eroding the walkable area failed", ctx);
    }
    if (!buildRegions(ctx, settings, cfg, *chf)) {
        return fail(error, "building regions failed", ctx);
    }

    std::unique_ptr<rcContourSet, ContourSetDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail(error, "building contours failed", ctx);
    }
    // Recast counts an empty contour set as success, so this case needs its own check and reason.
    if (contours->nconts == 0) {
        error = "nothing is walkable";
        return false;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polyMesh(rcAllocPolyMesh());
    if (!polyMesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polyMesh)) {
        return fail(error, "building polygons failed", ctx);
    }
    if (polyMesh->npolys == 0) {
        error = "nothing is walkable";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, PolyMeshDetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polyMesh, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return fail(error, "building the height detail failed", ctx);
    }

    // Recast leaves polygon flags at 0; the query filter matches them against the area mask.
    for (int i = 0; i < polyMesh->npolys; ++i) {
        // Undoes the + 1 of detourAreaOf: area 2 is stored as 3 and gets the flag 1 << 2 = 4. The
        // highest area, 15, gives 32768, which still fits the 16-bit flags.
        polyMesh->flags[i] = static_cast<unsigned short>(1u << (polyMesh->areas[i] - 1));
    }

    // Borrows the arrays of polyMesh and detail, which therefore have to live until
    // dtCreateNavMeshData has copied them. Fields not set here stay zero, so the tile has no
    // off-mesh connections.
    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in metres, so they come from the settings and not from the cell
    // counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets Detour find the polygons near a point without testing each
    // one.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "packing the Detour tile failed";
        return false;
    }
    tile.bytes.reset(data);
    tile.size = size;
    return true;
}

} // namespace engine::nav::detail
