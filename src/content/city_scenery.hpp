#pragma once
// The static city built from the tile map: ground, pavements, roads with their markings and crossings,
// parking lots, parks with trees, buildings, the school and the police station with its drone pad, and
// the invisible walls at the map's edge. Everything that blocks the drone has a static collider on
// layers::kCity.
#include "content/city_map.hpp"
#include "content/palette.hpp"
#include "engine/core/engine.hpp"

namespace content {

// Measures of a tile's street, as fractions of the tile size.
inline constexpr float kCarriagewayShare = 0.7f;    // two lanes; the pavements take the rest
inline constexpr float kLaneOffsetShare = 0.175f;   // lane centre from the road's centre line
inline constexpr float kBuildingMarginShare = 0.1f; // gap between a building and its tile's edge

inline constexpr float kBoundaryWallHeight = 150.0f; // metres; keeps the drone over the city

// Builds the scenery under a new root object "City" and gives the root.
engine::GameObject& buildCityScenery(engine::Engine& engine, const CityMap& map, const Palette& palette);

} // namespace content
