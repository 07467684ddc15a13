#pragma once
// The Recast pipeline from a triangle soup to Detour tile data (internal to engine_nav).
#include "engine/nav/detour_ptr.hpp"
#include "engine/nav/nav_geometry.hpp"

#include <string>

namespace engine::nav::detail {

// Detour keeps area 0 for "not walkable", so area number n is stored as Recast/Detour area n + 1, and its
// polygons carry the flag bit 1 << n that the query filter matches against the area mask.
inline unsigned char detourAreaOf(int area) {
    return static_cast<unsigned char>(area + 1);
}
inline int areaOfDetourArea(unsigned char detourArea) {
    return detourArea - 1;
}

// Checks the input, runs Recast and packs one Detour tile. False with a reason in `error` on failure.
bool bakeTile(const NavMeshGeometry& geometry, const BuildSettings& settings, TileData& tile,
              std::string& error);

} // namespace engine::nav::detail
