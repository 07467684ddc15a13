#pragma once
// The game's city: the authored tile map, parsed once per run.
#include "content/city_map.hpp"

namespace content {

// The parsed map, or nullptr (with one error line in the log) when the authored text does not parse.
const CityMap* authoredCity();

} // namespace content
