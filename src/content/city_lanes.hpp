#pragma once
// The ambient traffic's lanes from the tile map, through the traffic package's road graph: junction
// tiles and the last tile of a road that stops are the nodes, each straight run of road tiles between
// two of them a street, and each crossing tile a slow zone on its street (school crossings the slowest).
#include "content/city_map.hpp"
#include "traffic/lane_network.hpp"
#include "traffic/road_lanes.hpp"

#include <string>

namespace content {

inline constexpr float kStreetSpeed = 9.0f;         // m/s
inline constexpr float kJunctionSpeed = 4.0f;       // m/s through junctions and U-turns
inline constexpr float kCrossingSpeed = 2.5f;       // m/s over a zebra crossing
inline constexpr float kSchoolCrossingSpeed = 2.0f; // m/s over a school crossing

traffic::RoadGraph roadGraphOf(const CityMap& map);

// The lanes of the map; empty, with the reason in `*error` when given, when the graph is unusable.
traffic::LaneNetwork cityLanes(const CityMap& map, std::string* error = nullptr);

} // namespace content
