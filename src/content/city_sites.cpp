/*
 * Turns map tiles into world positions and headings for the mission's props. Props on a road share
 * one frame: forwardOf gives the travel direction along the tile's axis, acrossOf a perpendicular
 * pointing to its left, and offsets along both are added to the tile's centre. yawToward makes a
 * heading from two points, or from the origin and a direction.
 */
#include "content/city_sites.hpp"

#include "content/city_scenery.hpp"

#include <array>
#include <cmath>

namespace content {
namespace {

constexpr float kParkedOverKerb = 0.3f; // metres a wrongly parked car's centre sits past the kerb
constexpr float kKerbGap = 0.6f;        // metres between a waiting pedestrian and the tile's edge
constexpr float kPedestrianSpacing = 1.4f;

// The direction of travel along a road tile's lanes (east or south).
glm::vec3 forwardOf(RoadAxis axis) {
    return axis == RoadAxis::AlongX ? directionVector(Direction::East) : directionVector(Direction::South);
}

// The unit vector across the road, toward the north or east pavement.
glm::vec3 acrossOf(RoadAxis axis) {
    return axis == RoadAxis::AlongX ? directionVector(Direction::North) : directionVector(Direction::East);
}

} // namespace

glm::vec3 rightOf(glm::vec3 travel) {
    // Expects a horizontal vector and keeps its length: east (1, 0, 0) gives south (0, 0, -1).
    return {travel.z, 0.0f, -travel.x};
}

float yawToward(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    // Height is ignored, so points directly above one another leave no direction to measure and
    // get yaw 0.
    if (std::abs(d.x) < 1e-6f && std::abs(d.z) < 1e-6f) {
        return 0.0f;
    }
    // x goes first so that 0 is +z and the angle grows toward +x: d = (1, 0, 0) gives 90.
    return glm::degrees(std::atan2(d.x, d.z));
}

Placement wrongParkingPlacement(const CityMap& map, TileCoord spot) {
    const RoadAxis axis = map.at(spot).axis;
    const float kerb = map.tileSize * kCarriagewayShare * 0.5f;
    const glm::vec3 forward = forwardOf(axis);
    // On a 20 m tile the kerb lies 7 m from the centre line and the car's centre at 7.3 m.
    return {map.centreOf(spot) + acrossOf(axis) * (kerb + kParkedOverKerb),
            yawToward(glm::vec3(0.0f), forward)};
}

CrossingLayout crossingLayout(const CityMap& map, TileCoord crossing) {
    const RoadAxis axis = map.at(crossing).axis;
    const glm::vec3 centre = map.centreOf(crossing);
    const glm::vec3 across = acrossOf(axis);
    const glm::vec3 along = forwardOf(axis);
    const float half = map.tileSize * 0.5f;
    const float waiting = half - kKerbGap;

    CrossingLayout layout;
    // The signal shares the pedestrians' pavement but stands at the tile's corner, facing across
    // the road.
    layout.signal = {centre - across * waiting + along * (half - kKerbGap),
                     yawToward(glm::vec3(0.0f), across)};
    for (int i = 0; i < kPedestriansPerCrossing; ++i) {
        // Centres the row on the tile: three pedestrians get -1.4, 0 and 1.4 m. Entry i of
        // destinations belongs to pedestrian i.
        const float offset =
            (static_cast<float>(i) - (kPedestriansPerCrossing - 1) * 0.5f) * kPedestrianSpacing;
        const glm::vec3 start = centre - across * waiting + along * offset;
        const glm::vec3 end = centre + across * waiting + along * offset;
        layout.pedestrians.push_back({start, yawToward(start, end)});
        layout.destinations.push_back(end);
    }
    return layout;
}

glm::vec3 litterSpot(const CityMap& map, TileCoord site) {
    return map.centreOf(site);
}

Direction drivewaySide(const CityMap& map, TileCoord lot) {
    for (Direction side : kAllSides) {
        const TileCoord road = CityMap::neighbour(lot, side);
        // The neighbour is asked, and its driveway must point back at the lot, hence
        // opposite(side). The first match in kAllSides order wins.
        if (map.drivewayTo(road, opposite(side))) {
            return side;
        }
    }
    return Direction::South;
}

std::array<Placement, 2> parkingBays(const CityMap& map, TileCoord lot) {
    const Direction side = drivewaySide(map, lot);
    const glm::vec3 toward = directionVector(side);
    const glm::vec3 sideways = rightOf(toward);
    const glm::vec3 centre = map.centreOf(lot);
    const float yaw = yawOf(side);
    const float bay = map.tileSize * 0.15f;
    // The first bay is the left one as seen facing the driveway.
    return {Placement{centre - sideways * bay, yaw}, Placement{centre + sideways * bay, yaw}};
}

Placement thiefStartPlacement(const CityMap& map) {
    const RoadAxis axis = map.at(map.thiefStart).axis;
    const glm::vec3 forward = forwardOf(axis);
    const float lane = map.tileSize * kLaneOffsetShare;
    return {map.centreOf(map.thiefStart) + rightOf(forward) * lane, yawToward(glm::vec3(0.0f), forward)};
}

Placement droneStart(const CityMap& map, glm::vec3 lookAt, float height) {
    const glm::vec3 pad =
        map.centreOf(map.policeStation) + glm::vec3(0.0f, map.heightOf(map.policeStation), 0.0f);
    const glm::vec3 position = pad + glm::vec3(0.0f, height, 0.0f);
    return {position, yawToward(position, lookAt)};
}

} // namespace content
