/*
 * Builds the lanes of a road graph in three passes. The street pass adds two lanes per street and
 * notes at both of its nodes which lane arrives and which departs. The node pass joins arriving to
 * departing lanes from those notes, so it must come second. The zebra pass finds the lanes by
 * street index. A failure returns an empty network, not the lanes built so far.
 */
#include "traffic/road_lanes.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <utility>

namespace traffic {

namespace {

// Compared with the sine of the turn between two level streets: below about 0.6 degrees the way
// through is a straight line.
constexpr float kParallel = 0.01f;

// To the right of travel, seen from above (y up, x right of +z).
glm::vec3 rightOf(glm::vec3 direction) {
    return glm::normalize(glm::cross(glm::vec3(0, 1, 0), direction));
}

float crossY(glm::vec3 a, glm::vec3 b) {
    return a.x * b.z - a.z * b.x;
}

// One direction of a street as seen from a node it touches.
struct StreetEnd {
    int arriving = -1;  // lane that ends at this node
    int departing = -1; // lane that starts at it
    glm::vec3 outward;  // unit, from the node along the street
};

// Half a circle from the arriving lane's end round to the departing lane's start, turning right-about.
std::vector<glm::vec3> uTurn(glm::vec3 entry, glm::vec3 inward, glm::vec3 exit, int segments) {
    // `inward` must be a unit vector at right angles to the line from entry to exit for this to be
    // a circle. Angle 0 gives the entry, 90 degrees the point one radius further inward, 180
    // degrees the exit.
    const glm::vec3 centre = (entry + exit) * 0.5f;
    const glm::vec3 toEntry = entry - centre;
    const float radius = glm::length(toEntry);
    std::vector<glm::vec3> points;
    for (int i = 0; i <= segments; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(centre + toEntry * std::cos(angle) + inward * (radius * std::sin(angle)));
    }
    // Rounding in sin and cos can leave the last point slightly off the exit.
    points.back() = exit;
    return points;
}

} // namespace

LaneNetwork roadLaneNetwork(const RoadGraph& graph, std::string* error) {
    auto fail = [error](std::string text) {
        if (error) {
            *error = std::move(text);
        }
        return LaneNetwork{};
    };
    const int nodeCount = static_cast<int>(graph.nodes.size());
    const float half = graph.roadWidth * 0.5f;
    const float offset = graph.roadWidth * 0.25f;
    // At least one, because uTurn divides by it.
    const int segments = std::max(graph.curveSegments, 1);

    LaneNetwork network;
    std::vector<std::vector<StreetEnd>> ends(graph.nodes.size());
    std::vector<std::pair<int, int>> streetLanes; // forward (from -> to), backward
    for (std::size_t i = 0; i < graph.streets.size(); ++i) {
        const RoadGraph::Street& street = graph.streets[i];
        if (street.from < 0 || street.from >= nodeCount || street.to < 0 || street.to >= nodeCount) {
            return fail("street " + std::to_string(i) + " names a missing node");
        }
        const glm::vec3 a = graph.nodes[static_cast<std::size_t>(street.from)];
        const glm::vec3 b = graph.nodes[static_cast<std::size_t>(street.to)];
        const float length = glm::length(b - a);
        // Equality fails too, since cutting half a width off both ends would leave lanes of zero
        // length.
        if (length <= graph.roadWidth) {
            return fail("street " + std::to_string(i) + " is shorter than one road width");
        }
        const glm::vec3 dir = (b - a) / length;
        const glm::vec3 side = rightOf(dir) * offset;
        // With a width of 10, a street from (0,0,0) to (0,0,30) gets a forward lane from (2.5,0,5)
        // to (2.5,0,25) and a backward one from (-2.5,0,25) to (-2.5,0,5).
        const int forward = network.addLane({a + dir * half + side, b - dir * half + side}, graph.speedLimit);
        const int backward =
            network.addLane({b - dir * half - side, a + dir * half - side}, graph.speedLimit);
        streetLanes.emplace_back(forward, backward);
        ends[static_cast<std::size_t>(street.from)].push_back({backward, forward, dir});
        ends[static_cast<std::size_t>(street.to)].push_back({forward, backward, -dir});
    }

    for (std::size_t n = 0; n < ends.size(); ++n) {
        const glm::vec3 centre = graph.nodes[n];
        for (const StreetEnd& in : ends[n]) {
            const glm::vec3 inDir = -in.outward;
            const glm::vec3 entry = centre - inDir * half + rightOf(inDir) * offset;
            if (ends[n].size() == 1) {
                const glm::vec3 exit = centre + in.outward * half + rightOf(in.outward) * offset;
                const int turn = network.addLane(uTurn(entry, inDir, exit, segments), graph.speedLimit);
                network.addCrossing(turn, 0.0f, network.length(turn), graph.junctionSpeed);
                network.connect(in.arriving, turn);
                network.connect(turn, in.departing);
                continue;
            }
            for (const StreetEnd& out : ends[n]) {
                // Compared by address, as each entry stands for one street at this node. A node
                // with three streets gets six lanes through it.
                if (&out == &in) {
                    continue;
                }
                const glm::vec3 exit = centre + out.outward * half + rightOf(out.outward) * offset;
                std::vector<glm::vec3> points{entry, exit};
                // On level streets this is the sine of the turn. Entering along +z at (2.5,0,-5)
                // and leaving along +x at (5,0,-2.5), it is -1, t is -2.5 / -1 = 2.5 and the bend
                // point is (2.5,0,-2.5).
                const float turning = crossY(inDir, out.outward);
                if (std::abs(turning) > kParallel) {
                    // The curve bends toward the point where the entry and exit lines meet.
                    const float t = crossY(exit - entry, out.outward) / turning;
                    points = LaneNetwork::curve(entry, entry + inDir * t, exit, segments);
                }
                const int through = network.addLane(std::move(points), graph.speedLimit);
                network.addCrossing(through, 0.0f, network.length(through), graph.junctionSpeed);
                network.connect(in.arriving, through);
                network.connect(through, out.departing);
            }
        }
    }

    for (std::size_t i = 0; i < graph.crossings.size(); ++i) {
        const RoadGraph::Crossing& crossing = graph.crossings[i];
        if (crossing.street < 0 || crossing.street >= static_cast<int>(streetLanes.size())) {
            return fail("crossing " + std::to_string(i) + " names a missing street");
        }
        const auto [forward, backward] = streetLanes[static_cast<std::size_t>(crossing.street)];
        // The forward lane starts half a road width after the `from` node; the backward one ends there.
        const float alongForward = crossing.distance - half;
        // The two lanes run opposite ways, so the two positions add up to the lane length. On a 30
        // m street 10 m wide, a crossing at 12 m lies 7 m along the forward lane and 13 m along
        // the backward one; if 4 m wide, it covers 5 to 9 and 11 to 15.
        const float alongBackward = network.length(backward) - alongForward;
        const float reach = crossing.width * 0.5f;
        network.addCrossing(forward, std::max(alongForward - reach, 0.0f), alongForward + reach,
                            crossing.speed);
        network.addCrossing(backward, std::max(alongBackward - reach, 0.0f), alongBackward + reach,
                            crossing.speed);
    }
    return network;
}

} // namespace traffic
