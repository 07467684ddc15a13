/*
 * Lays out the junctions of a rectangular grid row by row, joins neighbours by streets and leaves
 * the making of the lanes to roadLaneNetwork.
 */
#include "traffic/grid_lanes.hpp"

#include "traffic/road_lanes.hpp"

namespace traffic {

LaneNetwork gridLaneNetwork(const GridLaneSettings& s) {
    RoadGraph graph;
    graph.roadWidth = s.roadWidth;
    graph.speedLimit = s.speedLimit;
    graph.junctionSpeed = s.junctionSpeed;
    graph.curveSegments = s.curveSegments;
    if (s.blocksX < 1 || s.blocksZ < 1) {
        return {};
    }
    const int nodesX = s.blocksX + 1;
    const int nodesZ = s.blocksZ + 1;
    for (int z = 0; z < nodesZ; ++z) {
        for (int x = 0; x < nodesX; ++x) {
            graph.nodes.push_back(s.origin + glm::vec3(static_cast<float>(x) * s.blockPitch, 0.0f,
                                                       static_cast<float>(z) * s.blockPitch));
            const int node = z * nodesX + x;
            // Looking back only, along x here and z below, adds each street once: with 5 nodes per
            // row, node 7 is joined from nodes 6 and 2.
            if (x > 0) {
                graph.streets.push_back({node - 1, node});
            }
            if (z > 0) {
                graph.streets.push_back({node - nodesX, node});
            }
        }
    }
    return roadLaneNetwork(graph);
}

} // namespace traffic
