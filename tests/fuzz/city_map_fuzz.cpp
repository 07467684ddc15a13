// The city tile-map parser: any text gives a map that keeps its own rules, or an error with a position.
#include "content/city_map.hpp"
#include "fuzz_check.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Aborts at the first broken rule, so later checks can rely on earlier ones.
void checkMap(const content::CityMap& map) {
    FUZZ_CHECK(map.columns >= content::CityMap::kMinimumSide &&
               map.columns <= content::CityMap::kMaximumSide);
    FUZZ_CHECK(map.rows >= content::CityMap::kMinimumSide && map.rows <= content::CityMap::kMaximumSide);
    // The sides are already known to be in range here, which bounds the product.
    FUZZ_CHECK(map.tiles.size() == static_cast<std::size_t>(map.columns * map.rows));
    FUZZ_CHECK(map.tileSize >= 4.0f && map.tileSize <= 50.0f);
    FUZZ_CHECK(map.storeyHeight >= 1.0f && map.storeyHeight <= 10.0f);
    // Other crossings have no minimum count, so they are missing here but still have their sites
    // checked below.
    FUZZ_CHECK(map.schoolCrossings.size() >= 2 && map.wrongParkingSpots.size() >= 2 &&
               map.litterSites.size() >= 2);
    FUZZ_CHECK(!map.parkingLots.empty());
    for (const auto* sites : {&map.schoolCrossings, &map.otherCrossings, &map.wrongParkingSpots,
                              &map.litterSites, &map.parkingLots}) {
        for (const content::TileCoord site : *sites) {
            FUZZ_CHECK(map.contains(site));
        }
    }
    FUZZ_CHECK(map.contains(map.thiefStart) && map.contains(map.policeStation));
    // Every query is safe on every tile and one step beyond the edge.
    for (int row = -1; row <= map.rows; ++row) {
        // Both loops start at -1 and include the far bound: a map 20 columns wide is queried at
        // columns -1 to 20, 22 in all. Queries cast to void only have to return without crashing.
        for (int column = -1; column <= map.columns; ++column) {
            const content::TileCoord coord{column, row};
            (void)map.at(coord);
            (void)map.isRoad(coord);
            // The height must be finite and not negative outside the map too.
            FUZZ_CHECK(std::isfinite(map.heightOf(coord)) && map.heightOf(coord) >= 0.0f);
            for (const auto side : {content::Direction::North, content::Direction::East,
                                    content::Direction::South, content::Direction::West}) {
                (void)map.roadsJoin(coord, side);
                (void)map.drivewayTo(coord, side);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer's bytes have no terminating zero, so the length has to travel with the pointer.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const content::CityMapResult result = content::parseCityMap(text);
    // Null here means the result holds the error instead.
    if (const auto* map = std::get_if<content::CityMap>(&result)) {
        checkMap(*map);
    } else {
        const content::MapError& error = std::get<content::MapError>(result);
        // Positions count from one, even for empty input, and the error needs both a message and a
        // printable description.
        FUZZ_CHECK(error.line >= 1 && error.column >= 1 && !error.message.empty());
        FUZZ_CHECK(!error.describe().empty());
    }
    return 0;
}
