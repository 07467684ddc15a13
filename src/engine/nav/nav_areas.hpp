#pragma once
// Named navigation areas: small integers 0..15 that label the walkable surface (road, sidewalk, park).
// An area mask holds bit (1 << area) for every allowed area; mask -1 allows every area. Bits 16..31 name no
// area and match nothing, so a mask holding only bit 31, as some callers set for an unknown name, finds
// nothing.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::nav {

// Mask that allows every area.
inline constexpr int kAllAreas = -1;

// The area numbers a mesh can hold. Detour filters polygons by 16 flag bits, one bit per area.
inline constexpr int kMaxAreas = 16;

// Longest area name, in bytes.
inline constexpr std::size_t kMaxAreaNameLength = 64;

// "Walkable", always registered as area 0.
inline constexpr std::string_view kWalkableAreaName = "Walkable";

class NavAreas {
public:
    // Starts with "Walkable" = 0.
    NavAreas();

    // Names `area` (0..15). False, and nothing changes, when the number is out of range, the name is
    // empty or longer than kMaxAreaNameLength, or the name or the number is already taken.
    bool add(std::string_view name, int area);

    // The area number of `name` (exact, case-sensitive match), -1 when no area has that name.
    int areaFromName(std::string_view name) const;

    // The name of `area`, empty when the number has no name or is out of range.
    std::string_view nameOf(int area) const;

    bool operator==(const NavAreas&) const = default;

private:
    std::array<std::string, kMaxAreas> names_;
};

} // namespace engine::nav
