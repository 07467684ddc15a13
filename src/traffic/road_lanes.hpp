#pragma once
// Lanes from a road graph: junctions and road ends as nodes, straight two-way streets between them,
// driving on the right. Every street gets one lane per direction from junction box to junction box; every
// junction a lane for each way through it (straight on, or a curve for a turn; no U-turns), and every road
// end a U-turn, so traffic never runs out of road. Junction lanes are crossing zones at the junction speed;
// zebra crossings on the streets are crossing zones on both of the street's lanes.
//
// A tile map gives the graph directly: junction tiles and the last tile of a road that stops are nodes,
// each straight run of road tiles between two of them a street, each crossing tile a crossing.
#include "traffic/lane_network.hpp"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace traffic {

struct RoadGraph {
    struct Street {
        int from = 0; // node indices; the street runs straight between their centres
        int to = 0;
    };
    struct Crossing {
        int street = 0;
        float distance = 0.0f; // m from the street's `from` node centre to the crossing's middle
        float width = 4.0f;    // m along the street
        float speed = 3.0f;    // m/s
    };

    std::vector<glm::vec3> nodes; // centres, world m
    std::vector<Street> streets;
    std::vector<Crossing> crossings;
    float roadWidth = 10.0f;    // m, both lanes; each lane runs a quarter of it off the centre line, and a
                                // junction box reaches half of it from the node
    float speedLimit = 10.0f;   // m/s along the streets
    float junctionSpeed = 5.0f; // m/s through junctions and U-turns
    int curveSegments = 6;      // pieces of each curved lane
};

// The lanes, or an empty network with the reason in `*error` when the graph names a missing node or
// street or has a street shorter than one road width.
LaneNetwork roadLaneNetwork(const RoadGraph& graph, std::string* error = nullptr);

} // namespace traffic
