/*
 * Parses the built-in map text on first use and hands out the same result for the rest of the run.
 */
#include "content/authored_city.hpp"

#include "content/city_map_text.hpp"
#include "engine/log/log.hpp"

#include <optional>
#include <variant>

namespace content {

const CityMap* authoredCity() {
    // Initialised once, even if several threads call at the same time. A failed parse is kept as
    // nullopt, so later calls return nullptr without parsing or logging again.
    static const std::optional<CityMap> city = []() -> std::optional<CityMap> {
        CityMapResult result = parseCityMap(kCityMapText);
        if (const auto* error = std::get_if<MapError>(&result)) {
            engine::log::error("The city map does not parse: " + error->describe());
            return std::nullopt;
        }
        return std::get<CityMap>(std::move(result));
    }();
    return city ? &*city : nullptr;
}

} // namespace content
