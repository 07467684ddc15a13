#pragma once
// Where the mission's props stand in the world, worked out from their tiles: the wrongly parked cars,
// the school crossings with their signals and pedestrians, the litter sites, the parking bays of the
// plate cars, the thief's car and the drone's start over the police station. Placements are world
// positions at ground level with a heading (yaw, degrees: 0 faces north (+z), 90 east).
#include "content/city_map.hpp"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace content {

struct Placement {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

// The unit vector to the right of a horizontal direction of travel (right-hand traffic keeps to it).
glm::vec3 rightOf(glm::vec3 travel);

// A car standing half on the pavement of its road, facing along the road.
Placement wrongParkingPlacement(const CityMap& map, TileCoord spot);

struct CrossingLayout {
    Placement signal;                    // the signal pole on the pavement at the zebra's end
    std::vector<Placement> pedestrians;  // waiting on one pavement, each facing its destination
    std::vector<glm::vec3> destinations; // on the opposite pavement
};
inline constexpr int kPedestriansPerCrossing = 3;
CrossingLayout crossingLayout(const CityMap& map, TileCoord crossing);

// The middle of a litter site's park tile.
glm::vec3 litterSpot(const CityMap& map, TileCoord site);

// The side of a parking lot where a road gives it a driveway (south when none does).
Direction drivewaySide(const CityMap& map, TileCoord lot);
// The lot's two bays, cars facing the driveway.
std::array<Placement, 2> parkingBays(const CityMap& map, TileCoord lot);

// The thief's car on its lane at its start tile, heading along the road.
Placement thiefStartPlacement(const CityMap& map);

// Above the police station's drone pad, `height` metres over its roof, facing `lookAt`.
Placement droneStart(const CityMap& map, glm::vec3 lookAt, float height);

// Yaw in degrees that turns the forward axis from `from` toward `to` (seen from above).
float yawToward(glm::vec3 from, glm::vec3 to);

} // namespace content
