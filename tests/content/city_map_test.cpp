/*
 * Feeds map texts to parseCityMap and checks both outcomes of the variant it returns: a CityMap
 * with the right tiles, sites and coordinates, or a MapError with the right line, column and
 * message. A table of broken texts, mostly small variants of one valid city, drives the error
 * test. Further tests read measurements and road links from maps that parse. The last test damages
 * the shipped city's text at random and checks only what must hold for any input, using a helper
 * that finds the line an error points to.
 */
#include "content/city_map.hpp"
#include "content/city_map_text.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <variant>

namespace content {
namespace {

// The smallest city that has every mission site.
const std::string kSmallCity = "map\n"
                               "SS.gg.H\n"
                               "xx-ww-T\n"
                               "PPP....\n";

std::string withHeader(const std::string& header) {
    return header + "\n" + kSmallCity;
}

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string repeated(char c, int count) {
    return std::string(static_cast<std::size_t>(count), c);
}

// One broken text and the error it must give. Line and column both count from 1, unlike TileCoord,
// which counts from 0.
struct BadMapCase {
    const char* name;
    std::string text;
    int line;
    int column;
    // Only a part of the message, so the rest of its wording can change without breaking the case.
    const char* messagePart;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const BadMapCase& c) {
    return out << c.name;
}

class ContentBadMapTest : public ::testing::TestWithParam<BadMapCase> {};

TEST_P(ContentBadMapTest, GivesTheErrorAndItsPlace) {
    const BadMapCase& c = GetParam();
    const CityMapResult result = parseCityMap(c.text);
    // Has to stop the test here, because std::get throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<MapError>(result)) << "the text parsed";
    const MapError& error = std::get<MapError>(result);
    EXPECT_EQ(error.line, c.line) << error.describe();
    EXPECT_EQ(error.column, c.column) << error.describe();
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.describe();
}

INSTANTIATE_TEST_SUITE_P(
    ContentCityMap, ContentBadMapTest,
    ::testing::Values(
        BadMapCase{"EmptyText", "", 1, 1, "no 'map' section"},
        BadMapCase{"OnlyComments", "# nothing\n\n# here\n", 4, 1, "no 'map' section"},
        BadMapCase{"UnknownTile", "map\nSS.gg.H\nxx-wq-T\nPPP....\n", 3, 5, "unknown tile 'q'"},
        BadMapCase{"TabInsideARow", "map\nSS.gg.H\nxx-w\t-T\nPPP....\n", 3, 5, "byte 0x09"},
        BadMapCase{"NonAsciiByte", "map\nSS.gg.H\nxx-ww-T\nPPP\xc3\xa9..\n", 4, 4, "byte 0xc3"},
        // Columns count from the line's start, indentation included.
        BadMapCase{"UnknownTileInAnIndentedRow", "map\n  SS.gg.H\n  xx-ww-?\n  PPP....\n", 3, 9, "'?'"},
        BadMapCase{"ShortRow", "map\nSS.gg.H\nxx-ww-\nPPP....\n", 3, 7,
                   "this row has 6 tiles, the first row has 7"},
        BadMapCase{"LongRow", "map\nSS.gg.H\nxx-ww-T..\nPPP....\n", 3, 8, "this row has 9 tiles"},
        BadMapCase{"OneRow", "map\nSS.gg.H\n", 1, 1, "at least 2 rows"},
        BadMapCase{"OneColumn", "map\nS\nx\n", 2, 1, "2 to 64 tiles"},
        BadMapCase{"RowTooWide", "map\n" + repeated('.', 65) + "\n", 2, 1, "2 to 64 tiles"},
        BadMapCase{"TooManyRows",
                   [] {
                       std::string text = "map\n";
                       for (int i = 0; i < 65; ++i) {
                           text += "..\n";
                       }
                       return text;
                   }(),
                   66, 1, "at most 64 rows"},
        BadMapCase{"HugeTileSize", withHeader("tile " + repeated('9', 60)), 1, 6, "too large"},
        BadMapCase{"TileSizeAboveRange", withHeader("tile 51"), 1, 6, "between 4 and 50"},
        BadMapCase{"ZeroTileSize", withHeader("tile 0"), 1, 6, "between 4 and 50"},
        BadMapCase{"NegativeStorey", withHeader("storey -3"), 1, 8, "between 1 and 10"},
        BadMapCase{"InfiniteStorey", withHeader("storey inf"), 1, 8, "between 1 and 10"},
        BadMapCase{"NotANumberStorey", withHeader("storey nan"), 1, 8, "between 1 and 10"},
        BadMapCase{"ExponentIsNotAccepted", withHeader("tile 1e9"), 1, 6, "not a number"},
        BadMapCase{"TrailingLetters", withHeader("tile 10m"), 1, 6, "not a number"},
        BadMapCase{"MissingValue", withHeader("tile"), 1, 5, "needs a value"},
        BadMapCase{"ExtraValue", withHeader("tile 10 20"), 1, 9, "unexpected '20'"},
        BadMapCase{"UnknownDirective", withHeader("  colour red"), 1, 3, "unknown directive 'colour'"},
        BadMapCase{"MapWithAValue", "map 3\nSS.gg.H\nxx-ww-T\nPPP....\n", 1, 5, "takes no value"},
        BadMapCase{"CrossingWithoutRoad", "map\nSS.gg.H\nxx-ww-T\nPPP..x.\n", 4, 6, "no road leads"},
        BadMapCase{"CrossingWhereRoadsMeet", "map\nSS.gg.H\nxx-ww-T\nP.x-...\n..|....\n", 4, 3, "junction"},
        BadMapCase{"TooFewSchoolCrossings", "map\nS..gg.H\n.xxww-T\nPPP....\n", 2, 1, "found 1"},
        BadMapCase{"OneWrongParkingSpot", "map\nSS.gg.H\nxx-w--T\nPPP....\n", 2, 1, "wrong-parking"},
        BadMapCase{"OneLitterSite", "map\nSS.g..H\nxx-ww-T\nPPP....\n", 2, 1, "litter"},
        BadMapCase{"NoParkingLot", "map\nSS.gg.H\nxx-ww-T\n.......\n", 2, 1, "parking lot"},
        BadMapCase{"TwoThiefStarts", "map\nSS.gg.H\nxx-wwTT\nPPP....\n", 2, 1, "found 2"},
        BadMapCase{"NoPoliceStation", "map\nSS.gg..\nxx-ww-T\nPPP....\n", 2, 1, "police station"}),
    [](const ::testing::TestParamInfo<BadMapCase>& info) { return std::string(info.param.name); });

TEST(ContentCityMap, ReadsTheSmallCity) {
    const CityMapResult result = parseCityMap(withHeader("# a comment\ntile 12.5\nstorey 3"));
    // The streamed text is evaluated only when the assertion fails. That matters here, since
    // asking a parsed result for its MapError would throw.
    ASSERT_TRUE(std::holds_alternative<CityMap>(result)) << std::get<MapError>(result).describe();
    const CityMap& map = std::get<CityMap>(result);
    EXPECT_FLOAT_EQ(map.tileSize, 12.5f);
    EXPECT_FLOAT_EQ(map.storeyHeight, 3.0f);
    EXPECT_EQ(map.columns, 7);
    EXPECT_EQ(map.rows, 3);
    // Coordinates are column, then row, from the top left: {0, 1} is the first character of the
    // second row.
    EXPECT_EQ(map.schoolCrossings, (std::vector<TileCoord>{{0, 1}, {1, 1}}));
    EXPECT_TRUE(map.otherCrossings.empty());
    EXPECT_EQ(map.wrongParkingSpots, (std::vector<TileCoord>{{3, 1}, {4, 1}}));
    EXPECT_EQ(map.litterSites, (std::vector<TileCoord>{{3, 0}, {4, 0}}));
    // Lots are counted by tile, so the three adjacent P tiles are three lots, not one.
    EXPECT_EQ(map.parkingLots.size(), 3u);
    EXPECT_EQ(map.thiefStart, (TileCoord{6, 1}));
    EXPECT_EQ(map.policeStation, (TileCoord{6, 0}));
    EXPECT_EQ(map.at({0, 1}).axis, RoadAxis::AlongX);
    // The letter T shows no direction. The only road beside this tile is the '-' to its west, so
    // it has to run along x.
    EXPECT_EQ(map.at({6, 1}).axis, RoadAxis::AlongX);
    EXPECT_FLOAT_EQ(map.heightOf({0, 0}), 6.0f); // the school: 2 storeys of 3 m
    EXPECT_FLOAT_EQ(map.heightOf({6, 0}), 9.0f); // the police station: 3 storeys
}

TEST(ContentCityMap, AcceptsWindowsLineEndingsAndIndentation) {
    // The second row also ends in two spaces. Neither these, the indentation nor the carriage
    // return may count as tiles, or the rows would differ in length.
    const CityMapResult result = parseCityMap("tile 10\r\nmap\r\n  SS.gg.H\r\n  xx-ww-T  \r\n  PPP....\r\n");
    ASSERT_TRUE(std::holds_alternative<CityMap>(result)) << std::get<MapError>(result).describe();
    EXPECT_EQ(std::get<CityMap>(result).columns, 7);
}

TEST(ContentCityMap, PlacesTilesAroundTheOrigin) {
    // No tile directive here, so this also fixes the default size of 10 m. The first row is the
    // northern one: the centre of {0, 0} is half a tile in from the corner, at x = -35 + 5 and z =
    // 15 - 5.
    const CityMap map = std::get<CityMap>(parseCityMap(kSmallCity));
    // 7 x 3 tiles of 10 m: x from -35 to 35, z from -15 (south) to 15 (north).
    EXPECT_EQ(map.centreOf({0, 0}), glm::vec3(-30.0f, 0.0f, 10.0f));
    EXPECT_EQ(map.centreOf({6, 2}), glm::vec3(30.0f, 0.0f, -10.0f));
    EXPECT_EQ(map.extent(), glm::vec2(70.0f, 30.0f));
}

TEST(ContentCityMap, RoadsJoinOnlyAlongTheirLanes) {
    const CityMap map = std::get<CityMap>(parseCityMap("map\nSS.gg.H\nxx+ww-T\nPP|....\n"));
    EXPECT_TRUE(map.roadsJoin({1, 1}, Direction::East));   // crossing to junction
    EXPECT_TRUE(map.roadsJoin({2, 1}, Direction::South));  // junction to a road along z
    EXPECT_FALSE(map.roadsJoin({1, 1}, Direction::South)); // crossing along x above a parking lot
    // The same pair of tiles that does not join as roads is linked by a driveway, so the two
    // questions must stay separate.
    EXPECT_TRUE(map.drivewayTo({1, 1}, Direction::South));
    EXPECT_FALSE(map.roadsJoin({6, 1}, Direction::East)); // the map's edge
}

TEST(ContentCityMap, TheAuthoredCityParses) {
    const CityMapResult result = parseCityMap(kCityMapText);
    ASSERT_TRUE(std::holds_alternative<CityMap>(result)) << std::get<MapError>(result).describe();
    const CityMap& map = std::get<CityMap>(result);
    EXPECT_EQ(map.columns, 20);
    EXPECT_EQ(map.rows, 20);
    // Lower bounds rather than exact counts, so sites can be added to the city without touching
    // this test.
    EXPECT_GE(map.schoolCrossings.size(), 3u);
    EXPECT_GE(map.wrongParkingSpots.size(), 3u);
    EXPECT_GE(map.litterSites.size(), 3u);
    EXPECT_GE(map.parkingLots.size(), 3u); // two plate cars per lot
}

// Line `number` (1-based) of `text`, without its end.
std::string lineOf(const std::string& text, int number) {
    std::size_t start = 0;
    for (int i = 1; i < number && start != std::string::npos; ++i) {
        start = text.find('\n', start);
        // Keeps npos as it is: adding 1 would wrap it to 0 and the search would start again at the
        // first line.
        start = start == std::string::npos ? start : start + 1;
    }
    if (start == std::string::npos) {
        return {};
    }
    // On a last line without an end, find gives npos and the length becomes far too large; substr
    // cuts it to what is left. A start equal to the text's size is valid too and gives the empty
    // line after a final newline.
    return text.substr(start, text.find('\n', start) - start);
}

// Damaged copies of the authored city, with a fixed seed: each parses or gives an error inside the text.
TEST(ContentCityMap, DamagedTextsGiveErrorsInsideTheText) {
    // The standard fixes this generator's output, and plain remainders replace the library's
    // distributions, whose results differ between implementations. A failing round therefore
    // repeats everywhere.
    std::mt19937 random(2024);
    const std::string original(kCityMapText);
    // Mixes valid tiles, digits and line ends with an unknown letter and two bytes outside ASCII,
    // which are negative where char is signed.
    const std::string alphabet = ".pg-|+xwTP123456789SH \t\n\r#q\x80\xff";
    for (int round = 0; round < 3000; ++round) {
        // Starts afresh each round, so damage does not build up beyond four edits.
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        // An erase may empty the text, and the remainder by its size would then divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                // Removes up to 30 characters, which can join two rows; erase stops at the text's
                // end by itself.
                text.erase(at, 1 + random() % 30);
                break;
            default:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            }
        }
        const CityMapResult result = parseCityMap(text);
        if (const auto* error = std::get_if<MapError>(&result)) {
            // One more than the newlines, because an error may lie on the empty line after the
            // last one, as in the OnlyComments case.
            const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            EXPECT_GE(error->line, 1);
            EXPECT_LE(error->line, lines) << error->describe();
            EXPECT_GE(error->column, 1);
            // One past the end is allowed, since that is where missing things are reported.
            EXPECT_LE(error->column, static_cast<int>(lineOf(text, error->line).size()) + 1)
                << error->describe();
            EXPECT_FALSE(error->message.empty());
        } else {
            const CityMap& map = std::get<CityMap>(result);
            // Damage that still parses must leave a full rectangle, with one tile for each column
            // of each row.
            EXPECT_EQ(map.tiles.size(), static_cast<std::size_t>(map.columns * map.rows));
        }
    }
}

} // namespace
} // namespace content
