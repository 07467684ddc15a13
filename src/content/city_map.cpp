/*
 * Reads a city of tiles from text and answers questions about its roads, heights and positions.
 * parseCityMap cuts the text into numbered lines, reads directives up to "map" and turns each
 * later character into a tile; settleAxes and collectSites then complete the tiles, as both need
 * the whole grid. The first problem ends the parse with a MapError that points at its line and
 * column in the source text. Rows count southward while z grows to the north. Lookups outside the
 * grid give a default tile, so code that inspects neighbours needs no border checks.
 */
#include "content/city_map.hpp"

#include "engine/core/charconv.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

namespace content {
namespace {

// Keep these four limits whole numbers: readNumber prints them as integers in its message.
constexpr float kMinimumTileSize = 4.0f;
constexpr float kMaximumTileSize = 50.0f;
constexpr float kMinimumStoreyHeight = 1.0f;
constexpr float kMaximumStoreyHeight = 10.0f;
constexpr int kSchoolStoreys = 2;
constexpr int kPoliceStationStoreys = 3;
// The messages in collectSites spell this number out, so change them together.
constexpr int kMinimumCandidates = 2;

// One line of the text with its number and the column where its trimmed content starts.
struct Line {
    // A view into the caller's text, valid only as long as that text.
    std::string_view content;
    int number = 0;
    int column = 1;
};

// The carriage return counts as blank, so a text with Windows line ends gives the same rows.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Remembers how much was cut at the front, so that errors can name the real column: "  ab "
// becomes "ab" at column 3.
Line trimmed(std::string_view raw, int number) {
    std::size_t first = 0;
    while (first < raw.size() && isBlank(raw[first])) {
        ++first;
    }
    std::size_t last = raw.size();
    while (last > first && isBlank(raw[last - 1])) {
        --last;
    }
    return {raw.substr(first, last - first), number, static_cast<int>(first) + 1};
}

// Keeps empty lines so that the numbers match the text. A text ending in a newline gives one last
// empty line, and an empty text gives a single empty line.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.push_back(trimmed(text.substr(start, stop - start), number));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        ++number;
    }
    return lines;
}

// The offset counts from 0 inside the trimmed content: offset 4 in a line that starts at column 3
// is reported as column 7.
MapError errorAt(const Line& line, std::size_t offset, std::string message) {
    return {line.number, line.column + static_cast<int>(offset), std::move(message)};
}

// The words of a directive line with their offsets inside the line.
struct Word {
    std::string_view text;
    std::size_t offset = 0;
};

std::vector<Word> splitWords(std::string_view content) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < content.size()) {
        while (i < content.size() && isBlank(content[i])) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < content.size() && !isBlank(content[i])) {
            ++i;
        }
        if (i > begin) {
            words.push_back({content.substr(begin, i - begin), begin});
        }
    }
    return words;
}

// Works on the unsigned value because char may be signed, and a negative one would index outside
// kHex. A letter beyond ASCII in UTF-8 is reported by its first byte, such as "byte 0xc3".
std::string printable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
        return std::string("'") + c + "'";
    }
    constexpr const char* kHex = "0123456789abcdef";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xf];
}

// Reads `tile 10` or `storey 4`; gives an error for a missing, malformed or out-of-range value.
std::optional<MapError> readNumber(const Line& line, const std::vector<Word>& words, float minimum,
                                   float maximum, float& value) {
    const std::string name(words[0].text);
    if (words.size() < 2) {
        // Points just past the keyword, where the value should stand.
        return errorAt(line, words[0].offset + words[0].text.size(),
                       "'" + name + "' needs a value in metres");
    }
    if (words.size() > 2) {
        return errorAt(line, words[2].offset,
                       "unexpected '" + std::string(words[2].text) + "' after the value");
    }
    const Word& word = words[1];
    float parsed = 0.0f;
    const char* begin = word.text.data();
    const char* end = begin + word.text.size();
    const auto [stop, status] = engine::fromChars(begin, end, parsed, std::chars_format::fixed);
    if (status == std::errc::result_out_of_range) {
        return errorAt(line, word.offset, "'" + std::string(word.text) + "' is too large for '" + name + "'");
    }
    // The whole word must be used up, so "10m" is refused instead of being read as 10.
    if (status != std::errc() || stop != end) {
        return errorAt(line, word.offset, "'" + std::string(word.text) + "' is not a number");
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(parsed >= minimum && parsed <= maximum)) {
        return errorAt(line, word.offset,
                       "'" + name + "' must be between " + std::to_string(static_cast<int>(minimum)) +
                           " and " + std::to_string(static_cast<int>(maximum)) + " metres");
    }
    // Written only after all checks, so a failed line leaves the earlier value alone.
    value = parsed;
    return std::nullopt;
}

// A digit is a building with that many storeys, so '4' has four and '0' is no tile. Crossings,
// wrong-parking spots and the thief start get no axis here; settleAxes adds it once the neighbours
// are known.
std::optional<Tile> tileOf(char c) {
    switch (c) {
    case '.':
        return Tile{TileKind::Lawn};
    case 'p':
        return Tile{TileKind::Park};
    case 'g':
        return Tile{TileKind::LitterPark};
    case '-':
        return Tile{TileKind::Road, RoadAxis::AlongX};
    case '|':
        return Tile{TileKind::Road, RoadAxis::AlongZ};
    case '+':
        return Tile{TileKind::Junction};
    case 'x':
        return Tile{TileKind::Crossing};
    case 'w':
        return Tile{TileKind::WrongParking};
    case 'T':
        return Tile{TileKind::ThiefStart};
    case 'P':
        return Tile{TileKind::Parking};
    case 'S':
        return Tile{TileKind::School, RoadAxis::None, kSchoolStoreys};
    case 'H':
        return Tile{TileKind::PoliceStation, RoadAxis::None, kPoliceStationStoreys};
    default:
        if (c >= '1' && c <= '9') {
            return Tile{TileKind::Building, RoadAxis::None, c - '0'};
        }
        return std::nullopt;
    }
}

// Tiles whose direction comes from their neighbours.
bool takesAxisFromNeighbours(TileKind kind) {
    return kind == TileKind::Crossing || kind == TileKind::WrongParking || kind == TileKind::ThiefStart;
}

// Whether a neighbour's character shows a road running along that axis through it.
bool carriesAxis(const Tile& tile, RoadAxis axis) {
    switch (tile.kind) {
    case TileKind::Road:
        return tile.axis == axis;
    // These kinds count for both axes. For the last three the own axis may not be settled yet, so
    // ignoring it keeps the result independent of the scan order.
    case TileKind::Junction:
    case TileKind::Crossing:
    case TileKind::WrongParking:
    case TileKind::ThiefStart:
        return true;
    default:
        return false;
    }
}

// Blank lines and '#' lines do not become rows, so a row's index alone cannot tell its line.
struct RowSource {
    int line = 0;
    int column = 1; // where the row's first tile sits in its line
};

// Gives each crossing, wrong-parking spot and thief start the axis of the road through it. In
// "-x-" the neighbours to the west and east carry AlongX, so the crossing lies along x if nothing
// to the north or south carries AlongZ. One such neighbour is enough, so a road may end on these
// tiles.
std::optional<MapError> settleAxes(CityMap& map, const std::vector<RowSource>& sources) {
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const TileCoord here{column, row};
            Tile& tile = map.tiles[static_cast<std::size_t>(row * map.columns + column)];
            if (!takesAxisFromNeighbours(tile.kind)) {
                continue;
            }
            const bool alongX =
                carriesAxis(map.at(CityMap::neighbour(here, Direction::West)), RoadAxis::AlongX) ||
                carriesAxis(map.at(CityMap::neighbour(here, Direction::East)), RoadAxis::AlongX);
            const bool alongZ =
                carriesAxis(map.at(CityMap::neighbour(here, Direction::North)), RoadAxis::AlongZ) ||
                carriesAxis(map.at(CityMap::neighbour(here, Direction::South)), RoadAxis::AlongZ);
            // Equal means either no road or both directions. Two crossings directly above each
            // other on parallel roads fall under the second case, because each counts as a road
            // for the other.
            if (alongX == alongZ) {
                const RowSource& source = sources[static_cast<std::size_t>(row)];
                return MapError{source.line, source.column + column,
                                alongX ? "roads meet here from both directions: use '+' for a junction"
                                       : "no road leads to this tile"};
            }
            tile.axis = alongX ? RoadAxis::AlongX : RoadAxis::AlongZ;
        }
    }
    return std::nullopt;
}

// Diagonal neighbours count too, so a crossing that meets the school only at a corner is a school
// crossing.
bool touchesSchool(const CityMap& map, TileCoord coord) {
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (map.at({coord.column + dc, coord.row + dr}).kind == TileKind::School) {
                return true;
            }
        }
    }
    return false;
}

// Fills the map's site lists in reading order, row by row from the top left, and then checks that
// the city has enough of each.
std::optional<MapError> collectSites(CityMap& map, const RowSource& firstRow) {
    int thiefStarts = 0;
    int policeStations = 0;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const TileCoord here{column, row};
            Tile& tile = map.tiles[static_cast<std::size_t>(row * map.columns + column)];
            switch (tile.kind) {
            case TileKind::Crossing:
                tile.schoolCrossing = touchesSchool(map, here);
                (tile.schoolCrossing ? map.schoolCrossings : map.otherCrossings).push_back(here);
                break;
            case TileKind::WrongParking:
                map.wrongParkingSpots.push_back(here);
                break;
            case TileKind::LitterPark:
                map.litterSites.push_back(here);
                break;
            case TileKind::Parking:
                map.parkingLots.push_back(here);
                break;
            case TileKind::ThiefStart:
                // A later start overwrites an earlier one, but the count below accepts a map only
                // with exactly one. The police station works the same way.
                map.thiefStart = here;
                ++thiefStarts;
                break;
            case TileKind::PoliceStation:
                map.policeStation = here;
                ++policeStations;
                break;
            default:
                break;
            }
        }
    }
    // Something missing has no tile to point at, so these errors name the start of the grid's
    // first row.
    auto missing = [&](std::string what) {
        return MapError{firstRow.line, firstRow.column, std::move(what)};
    };
    if (map.schoolCrossings.size() < kMinimumCandidates) {
        return missing("the city needs at least 2 crossings next to the school, found " +
                       std::to_string(map.schoolCrossings.size()));
    }
    if (map.wrongParkingSpots.size() < kMinimumCandidates) {
        return missing("the city needs at least 2 wrong-parking spots 'w', found " +
                       std::to_string(map.wrongParkingSpots.size()));
    }
    if (map.litterSites.size() < kMinimumCandidates) {
        return missing("the city needs at least 2 litter sites 'g', found " +
                       std::to_string(map.litterSites.size()));
    }
    if (map.parkingLots.empty()) {
        return missing("the city needs a parking lot 'P'");
    }
    if (thiefStarts != 1) {
        return missing("the city needs exactly one thief start 'T', found " + std::to_string(thiefStarts));
    }
    if (policeStations != 1) {
        return missing("the city needs exactly one police station 'H', found " +
                       std::to_string(policeStations));
    }
    return std::nullopt;
}

} // namespace

bool CityMap::contains(TileCoord coord) const {
    return coord.column >= 0 && coord.column < columns && coord.row >= 0 && coord.row < rows;
}

// Returns a reference into the map's tiles, or to one shared default tile for a coordinate
// outside.
const Tile& CityMap::at(TileCoord coord) const {
    static const Tile kOutside{};
    if (!contains(coord)) {
        return kOutside;
    }
    return tiles[static_cast<std::size_t>(coord.row * columns + coord.column)];
}

// The result may lie outside the map; at() and isRoad() accept that.
TileCoord CityMap::neighbour(TileCoord coord, Direction side) {
    switch (side) {
    case Direction::North:
        return {coord.column, coord.row - 1};
    case Direction::East:
        return {coord.column + 1, coord.row};
    case Direction::South:
        return {coord.column, coord.row + 1};
    case Direction::West:
        return {coord.column - 1, coord.row};
    }
    return coord;
}

bool CityMap::isRoad(TileCoord coord) const {
    switch (at(coord).kind) {
    case TileKind::Road:
    case TileKind::Junction:
    case TileKind::Crossing:
    case TileKind::WrongParking:
    case TileKind::ThiefStart:
        // Keeps a coordinate outside the map from being a road, whatever kind the default tile
        // has.
        return contains(coord);
    default:
        return false;
    }
}

namespace {

// A junction is open to all four sides, any other tile only along its own axis.
bool lanesRunToward(const Tile& tile, Direction side) {
    if (tile.kind == TileKind::Junction) {
        return true;
    }
    const bool eastWest = side == Direction::East || side == Direction::West;
    return tile.axis == (eastWest ? RoadAxis::AlongX : RoadAxis::AlongZ);
}

} // namespace

// Both tiles must lead across their shared edge. Two '-' rows lying side by side therefore do not
// join, and a '-' directly above a '|' does not either, though both are roads.
bool CityMap::roadsJoin(TileCoord coord, Direction side) const {
    const TileCoord other = neighbour(coord, side);
    return isRoad(coord) && isRoad(other) && lanesRunToward(at(coord), side) &&
           lanesRunToward(at(other), opposite(side));
}

// Ignores the road's axis: a parking lot can be entered from any side that touches a road.
bool CityMap::drivewayTo(TileCoord coord, Direction side) const {
    return isRoad(coord) && at(neighbour(coord, side)).kind == TileKind::Parking;
}

float CityMap::heightOf(TileCoord coord) const {
    return static_cast<float>(at(coord).storeys) * storeyHeight;
}

// Places the middle of the grid at the origin, at ground height. With 10 m tiles and an extent of
// 40 by 30, column 0 of row 0 is at x = 5 - 20 = -15 and z = 15 - 5 = 10.
glm::vec3 CityMap::centreOf(TileCoord coord) const {
    const glm::vec2 size = extent();
    return {(static_cast<float>(coord.column) + 0.5f) * tileSize - size.x * 0.5f, 0.0f,
            size.y * 0.5f - (static_cast<float>(coord.row) + 0.5f) * tileSize};
}

glm::vec3 directionVector(Direction side) {
    switch (side) {
    case Direction::North:
        return {0.0f, 0.0f, 1.0f};
    case Direction::East:
        return {1.0f, 0.0f, 0.0f};
    case Direction::South:
        return {0.0f, 0.0f, -1.0f};
    case Direction::West:
        return {-1.0f, 0.0f, 0.0f};
    }
    return {0.0f, 0.0f, 1.0f};
}

// Needs the directions numbered clockwise from North as 0, so that East gives 90 degrees and West
// 270.
float yawOf(Direction side) {
    return 90.0f * static_cast<float>(static_cast<int>(side));
}

// Relies on facing directions being two apart in the enumeration; the remainder brings 3 + 2 back
// to 1.
Direction opposite(Direction side) {
    return static_cast<Direction>((static_cast<int>(side) + 2) % 4);
}

std::string MapError::describe() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

// Directives may come in any order before "map". A repeated one replaces the earlier value, and
// one left out keeps the map's default.
CityMapResult parseCityMap(std::string_view text) {
    CityMap map;
    const std::vector<Line> lines = splitLines(text);
    bool inGrid = false;
    std::vector<RowSource> sources;
    int mapLine = 0;

    for (const Line& line : lines) {
        // Applies inside the grid as well, where such a line neither ends the map nor counts as a
        // row. Further along a row, '#' is an unknown tile.
        if (line.content.empty() || line.content.front() == '#') {
            continue;
        }
        if (!inGrid) {
            const std::vector<Word> words = splitWords(line.content);
            // There is at least one word, since the trimmed line is not empty.
            const std::string_view keyword = words[0].text;
            std::optional<MapError> error;
            if (keyword == "tile") {
                error = readNumber(line, words, kMinimumTileSize, kMaximumTileSize, map.tileSize);
            } else if (keyword == "storey") {
                error = readNumber(line, words, kMinimumStoreyHeight, kMaximumStoreyHeight, map.storeyHeight);
            } else if (keyword == "map") {
                if (words.size() > 1) {
                    error = errorAt(line, words[1].offset, "'map' takes no value");
                }
                // From here on each line is read as a row of tiles, even if it looks like a
                // directive.
                inGrid = true;
                mapLine = line.number;
            } else {
                error = errorAt(line, 0, "unknown directive '" + std::string(keyword) + "'");
            }
            if (error) {
                return *error;
            }
            continue;
        }

        const int width = static_cast<int>(line.content.size());
        // The first row fixes the width that the others must match.
        if (sources.empty()) {
            if (width < CityMap::kMinimumSide || width > CityMap::kMaximumSide) {
                return errorAt(line, 0,
                               "a row must have 2 to 64 tiles, the first row has " + std::to_string(width));
            }
            map.columns = width;
        } else if (width != map.columns) {
            // Points at the first surplus tile or just past a short row's end: against 10 columns,
            // a row of 12 is marked at its 11th tile and a row of 8 right after its last.
            return errorAt(line, static_cast<std::size_t>(std::min(width, map.columns)),
                           "this row has " + std::to_string(width) + " tiles, the first row has " +
                               std::to_string(map.columns));
        }
        // Tested before the row is added, so 64 rows pass and the next one is refused.
        if (static_cast<int>(sources.size()) == CityMap::kMaximumSide) {
            return errorAt(line, 0, "a map has at most 64 rows");
        }
        // Appending row after row gives the order that at() relies on, row * columns + column. A
        // blank between tiles is refused as unknown.
        for (std::size_t i = 0; i < line.content.size(); ++i) {
            const std::optional<Tile> tile = tileOf(line.content[i]);
            if (!tile) {
                return errorAt(line, i, "unknown tile " + printable(line.content[i]));
            }
            map.tiles.push_back(*tile);
        }
        sources.push_back({line.number, line.column});
    }

    if (!inGrid) {
        const int last = lines.empty() ? 1 : lines.back().number;
        return MapError{last, 1, "no 'map' section"};
    }
    if (static_cast<int>(sources.size()) < CityMap::kMinimumSide) {
        return MapError{mapLine, 1, "a map needs at least 2 rows, found " + std::to_string(sources.size())};
    }
    // Must be set before the two steps below, because their neighbour lookups go through
    // contains(), which compares against it.
    map.rows = static_cast<int>(sources.size());

    // Runs first, so a tile with an unclear direction is reported before any missing site.
    if (std::optional<MapError> error = settleAxes(map, sources)) {
        return *error;
    }
    if (std::optional<MapError> error = collectSites(map, sources.front())) {
        return *error;
    }
    return map;
}

} // namespace content
