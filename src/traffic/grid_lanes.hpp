#pragma once
// Lanes for a city of straight two-way streets on a regular grid (see roadLaneNetwork): every junction
// joined to its neighbours along x and z. For tests, benchmarks and simple maps.
#include "traffic/lane_network.hpp"

#include <glm/glm.hpp>

namespace traffic {

struct GridLaneSettings {
    int blocksX = 4;            // blocks between the streets along x; there are blocksX + 1 streets
    int blocksZ = 4;            // the same along z
    glm::vec3 origin{0.0f};     // centre of the junction with the smallest x and z, m
    float blockPitch = 40.0f;   // m from one street's centre line to the next
    float roadWidth = 10.0f;    // m, both lanes; each lane runs a quarter of it off the centre line
    float speedLimit = 10.0f;   // m/s along the streets
    float junctionSpeed = 5.0f; // m/s through the junctions
    int curveSegments = 6;      // pieces of each turning lane
};

// Empty when there are no streets (a grid of 0 blocks). Street lanes come first in index order, two per
// street (the first toward +x or +z), then the junction lanes.
LaneNetwork gridLaneNetwork(const GridLaneSettings& settings);

} // namespace traffic
