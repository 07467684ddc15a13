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

glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Road tiles in a straight line from `coord` toward `side` before the run ends at a junction or off the
// road.
int runLength(const CityMap& map, TileCoord coord, Direction side) {
    int count = 0;
    for (TileCoord next = CityMap::neighbour(coord, side);
         map.isRoad(next) && map.at(next).kind != TileKind::Junction; next = CityMap::neighbour(next, side)) {
        ++count;
    }
    return count;
}

// The tile or the two tiles in the middle of a street's run of road tiles between its junctions.
bool streetMiddle(const CityMap& map, TileCoord coord) {
    const Tile& tile = map.at(coord);
    if (tile.kind == TileKind::Junction || tile.axis == RoadAxis::None) {
        return false;
    }
    const bool alongX = tile.axis == RoadAxis::AlongX;
    const int before = runLength(map, coord, alongX ? Direction::West : Direction::North);
    const int after = runLength(map, coord, alongX ? Direction::East : Direction::South);
    return std::abs(before - after) <= 1;
}

// The driving band of a road tile: from the tile's centre toward every side its road goes on, and a
// driveway over the pavement to a parking lot.
void addRoadTile(engine::nav::NavMeshGeometry& geometry, const CityMap& map, TileCoord coord) {
    const glm::vec2 centre = flat(map.centreOf(coord));
    const float half = map.tileSize * 0.5f;
    const float band = kDrivingBandWidth * 0.5f;
    const int area = streetMiddle(map, coord) ? kStreetMiddleArea : kRoadArea;
    addRectangle(geometry, centre - glm::vec2(band), centre + glm::vec2(band), area);
    for (Direction side : kAllSides) {
        const glm::vec2 along = flat(directionVector(side));
        const glm::vec2 across{std::abs(along.y), std::abs(along.x)};
        if (map.roadsJoin(coord, side)) {
            const glm::vec2 a = centre + along * band - across * band;
            const glm::vec2 b = centre + along * half + across * band;
            addRectangle(geometry, glm::min(a, b), glm::max(a, b), area);
        }
        if (map.drivewayTo(coord, side)) {
            const float width = map.tileSize * kCarriagewayShare * 0.5f;
            const glm::vec2 a = centre + along * band - across * width;
            const glm::vec2 b = centre + along * half + across * width;
            addRectangle(geometry, glm::min(a, b), glm::max(a, b), kParkingArea);
        }
    }
}

} // namespace

engine::nav::NavMeshGeometry navGeometryOf(const CityMap& map) {
    engine::nav::NavMeshGeometry geometry;
    geometry.names.add(kRoadAreaName, kRoadArea);
    geometry.names.add(kParkingAreaName, kParkingArea);
    geometry.names.add(kStreetMiddleAreaName, kStreetMiddleArea);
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
