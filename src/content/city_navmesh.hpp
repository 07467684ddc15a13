#pragma once
// The city's navigation mesh: the carriageways as area "Road" and the parking lots as area "Parking",
// baked from the tile map. A bake of the 200 m city takes about 0.12 s, so each distinct map is baked
// once per run and kept in memory under its bake hash; every later load of the city reuses it.
#include "content/city_map.hpp"
#include "engine/nav/nav_mesh.hpp"

#include <memory>
#include <string>

namespace content {

inline constexpr const char* kRoadAreaName = "Road";
inline constexpr const char* kParkingAreaName = "Parking";
inline constexpr int kRoadArea = 1;
inline constexpr int kParkingArea = 2;

// Road and parking triangles of the map at ground level, with the two area names.
engine::nav::NavMeshGeometry navGeometryOf(const CityMap& map);

// The baked mesh of the map, from the run's cache when it was baked before. Empty, with the reason in
// `*error` when given, when the bake fails.
std::shared_ptr<const engine::nav::NavMesh> cityNavMesh(const CityMap& map, std::string* error = nullptr);

// Bakes done by cityNavMesh so far in this run (for tests and the log).
int cityNavMeshBakeCount();

} // namespace content
