#pragma once
// The city's navigation mesh, baked from the tile map. A car drives on a narrow band along the centre line
// of every road ("Road"), so its paths keep the lanes' width clear on both sides of it and turn in the
// middle of the junctions, well away from the kerbs and the buildings at the corners. The band of the
// tile or two in the middle of every street between its junctions is area "StreetMiddle": a car that
// looks for its destinations there only ends every path far from the junctions, heading along the
// street, where it can neither miss its last waypoint in a turn nor find the way on blocked. The street
// middles cut the "Road" band, so a car lists both areas, "StreetMiddle" first. The parking lots and
// their driveways are area "Parking".
//
// A bake of the 200 m city takes about 0.12 s, so each distinct map is baked once per run and kept in
// memory under its bake hash; every later load of the city reuses it.
#include "content/city_map.hpp"
#include "engine/nav/nav_mesh.hpp"

#include <memory>
#include <string>

namespace content {

inline constexpr const char* kRoadAreaName = "Road";
inline constexpr const char* kParkingAreaName = "Parking";
inline constexpr const char* kStreetMiddleAreaName = "StreetMiddle";
inline constexpr int kRoadArea = 1;
inline constexpr int kParkingArea = 2;
inline constexpr int kStreetMiddleArea = 3;

// Width of the driving band before the bake takes the agent radius (1 m) off each side: about 1.2 m of
// mesh is left, so a path's points stay within 0.6 m of the centre line (1.5 m where a driveway joins),
// and a car of 1.8 m following them keeps more than 1 m from the edge of the 7 m carriageway.
inline constexpr float kDrivingBandWidth = 3.2f;

// The driving band and the parking triangles of the map at ground level, with the three area names.
engine::nav::NavMeshGeometry navGeometryOf(const CityMap& map);

// The baked mesh of the map, from the run's cache when it was baked before. Empty, with the reason in
// `*error` when given, when the bake fails.
std::shared_ptr<const engine::nav::NavMesh> cityNavMesh(const CityMap& map, std::string* error = nullptr);

// Bakes done by cityNavMesh so far in this run (for tests and the log).
int cityNavMeshBakeCount();

} // namespace content
