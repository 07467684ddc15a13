#include "content/city_navmesh.hpp"

#include "content/city_scenery.hpp"

#include <cmath>
#include <cstdint>
#include <map>

namespace content {
namespace {

struct Cache {
    std::map<std::uint64_t, std::shared_ptr<const engine::nav::NavMesh>> meshes;
    int bakes = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

// An axis-aligned rectangle on the ground, from `min` to `max` in x and z.
void addRectangle(engine::nav::NavMeshGeometry& geometry, glm::vec2 min, glm::vec2 max, int area) {
    geometry.addQuad({min.x, 0.0f, min.y}, {min.x, 0.0f, max.y}, {max.x, 0.0f, max.y}, {max.x, 0.0f, min.y},
                     static_cast<std::int8_t>(area));
}

void addRoadTile(engine::nav::NavMeshGeometry& geometry, const CityMap& map, TileCoord coord) {
    const Tile& tile = map.at(coord);
    const glm::vec3 c3 = map.centreOf(coord);
    const glm::vec2 centre{c3.x, c3.z};
    const float half = map.tileSize * 0.5f;
    const float lanes = map.tileSize * kCarriagewayShare * 0.5f;
    if (tile.axis == RoadAxis::AlongX) {
        addRectangle(geometry, centre - glm::vec2(half, lanes), centre + glm::vec2(half, lanes), kRoadArea);
    } else if (tile.axis == RoadAxis::AlongZ) {
        addRectangle(geometry, centre - glm::vec2(lanes, half), centre + glm::vec2(lanes, half), kRoadArea);
    } else {
        addRectangle(geometry, centre - glm::vec2(lanes), centre + glm::vec2(lanes), kRoadArea);
    }
    for (Direction side : kAllSides) {
        const bool junctionArm = tile.kind == TileKind::Junction && map.roadsJoin(coord, side);
        if (!junctionArm && !map.drivewayTo(coord, side)) {
            continue;
        }
        const glm::vec3 d3 = directionVector(side);
        const glm::vec2 along{d3.x, d3.z};
        const glm::vec2 across{std::abs(d3.z), std::abs(d3.x)};
        const glm::vec2 a = centre + along * lanes - across * lanes;
        const glm::vec2 b = centre + along * half + across * lanes;
        addRectangle(geometry, glm::min(a, b), glm::max(a, b), kRoadArea);
    }
}

} // namespace

engine::nav::NavMeshGeometry navGeometryOf(const CityMap& map) {
    engine::nav::NavMeshGeometry geometry;
    geometry.names.add(kRoadAreaName, kRoadArea);
    geometry.names.add(kParkingAreaName, kParkingArea);
    const float half = map.tileSize * 0.5f;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const TileCoord coord{column, row};
            if (map.isRoad(coord)) {
                addRoadTile(geometry, map, coord);
            } else if (map.at(coord).kind == TileKind::Parking) {
                const glm::vec3 c = map.centreOf(coord);
                addRectangle(geometry, {c.x - half, c.z - half}, {c.x + half, c.z + half}, kParkingArea);
            }
        }
    }
    return geometry;
}

std::shared_ptr<const engine::nav::NavMesh> cityNavMesh(const CityMap& map, std::string* error) {
    const engine::nav::NavMeshGeometry geometry = navGeometryOf(map);
    const engine::nav::BuildSettings settings;
    const std::uint64_t key = engine::nav::hashBakeInput(geometry, settings);
    Cache& store = cache();
    if (auto found = store.meshes.find(key); found != store.meshes.end()) {
        return found->second;
    }
    std::optional<engine::nav::NavMesh> baked = engine::nav::NavMesh::bake(geometry, settings, error);
    ++store.bakes;
    if (!baked) {
        return nullptr;
    }
    auto mesh = std::make_shared<const engine::nav::NavMesh>(std::move(*baked));
    store.meshes.emplace(key, mesh);
    return mesh;
}

int cityNavMeshBakeCount() {
    return cache().bakes;
}

} // namespace content
