#pragma once
// The city as a tile map: a small text format and a pure parser that turns it into tiles and the
// mission sites they hold. A bad text gives a MapError with its line and column, never a crash.
//
// One directive or one row per line. Blank lines and lines starting with '#' are skipped, and spaces at
// either end of a line are ignored.
//   tile <metres>     side of a square tile, 4..50 (default 10)
//   storey <metres>   height of one building storey, 1..10 (default 4)
//   map               the rows follow: north first, one character per tile from west to east
//
// Tiles:
//   .  lawn                        -  road along x (east-west)    |  road along z (north-south)
//   p  park with trees             +  junction                    x  pedestrian crossing
//   g  park with a litter site     w  road with a car parked on its pavement (wrong parking)
//   P  parking lot with two bays   T  road where the thief's car waits
//   1..9  building of that many storeys
//   S  school (2 storeys)          H  police station (3 storeys) with the drone pad on its roof
//
// Crossings, 'w' and 'T' take the direction of their road from the road tiles next to them. A crossing
// that touches a school tile (side or corner) is a school crossing, with lights and pedestrians.
// A playable city has at least two school crossings, two wrong-parking spots and two litter sites,
// a parking lot, one thief start and one police station.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace content {

enum class TileKind : std::uint8_t {
    Lawn,
    Park,
    LitterPark,
    Road,
    Junction,
    Crossing,
    WrongParking,
    ThiefStart,
    Parking,
    Building,
    School,
    PoliceStation,
};

// Which way a road tile's lanes run; junctions and tiles off the road have none.
enum class RoadAxis : std::uint8_t { None, AlongX, AlongZ };

// The four sides of a tile. North is the top row of the text and +z in the world; east is +x.
enum class Direction : std::uint8_t { North, East, South, West };
inline constexpr std::array<Direction, 4> kAllSides{Direction::North, Direction::East, Direction::South,
                                                    Direction::West};

struct Tile {
    TileKind kind = TileKind::Lawn;
    RoadAxis axis = RoadAxis::None;
    int storeys = 0;             // buildings, the school and the police station only
    bool schoolCrossing = false; // crossings next to the school
};

struct TileCoord {
    int column = 0; // 0 at the west edge
    int row = 0;    // 0 at the north edge
    friend bool operator==(TileCoord, TileCoord) = default;
};

class CityMap {
public:
    static constexpr int kMinimumSide = 2;  // tiles
    static constexpr int kMaximumSide = 64; // tiles

    float tileSize = 10.0f;    // metres
    float storeyHeight = 4.0f; // metres
    int columns = 0;
    int rows = 0;
    std::vector<Tile> tiles; // row by row, north first

    // Sites of the missions, each in reading order (north to south, west to east).
    std::vector<TileCoord> schoolCrossings;
    std::vector<TileCoord> otherCrossings;
    std::vector<TileCoord> wrongParkingSpots;
    std::vector<TileCoord> litterSites;
    std::vector<TileCoord> parkingLots;
    TileCoord thiefStart;
    TileCoord policeStation;

    bool contains(TileCoord coord) const;
    // The tile there; a lawn outside the map.
    const Tile& at(TileCoord coord) const;
    // The neighbour on one side (it may lie outside the map).
    static TileCoord neighbour(TileCoord coord, Direction side);

    // Cars drive on it: roads, junctions, crossings, wrong-parking spots and the thief start.
    bool isRoad(TileCoord coord) const;
    // Both tiles are road and the lanes of each run toward the other.
    bool roadsJoin(TileCoord coord, Direction side) const;
    // A road tile with a parking lot on that side (the lot's driveway).
    bool drivewayTo(TileCoord coord, Direction side) const;
    // Metres above the ground of a tile's roof; 0 off the buildings.
    float heightOf(TileCoord coord) const;

    // World centre of a tile at ground level. The map is centred on the origin.
    glm::vec3 centreOf(TileCoord coord) const;
    // World size of the whole map in x and z, metres.
    glm::vec2 extent() const { return {columns * tileSize, rows * tileSize}; }
};

// Unit world vector of a side: north (0, 0, 1), east (1, 0, 0) and so on.
glm::vec3 directionVector(Direction side);
// Yaw in degrees that turns the forward axis (+z) toward that side: north 0, east 90.
float yawOf(Direction side);
Direction opposite(Direction side);

struct MapError {
    int line = 1;   // 1-based
    int column = 1; // 1-based, in bytes
    std::string message;

    // "line 3, column 7: unknown tile 'q'"
    std::string describe() const;
};

using CityMapResult = std::variant<CityMap, MapError>;

// Parses the text. Pure: no logging, no globals; safe on any input.
CityMapResult parseCityMap(std::string_view text);

} // namespace content
