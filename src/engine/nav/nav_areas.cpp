/*
 * Keeps area names in a fixed array indexed by area number, where an empty string marks a free
 * slot.
 */
#include "engine/nav/nav_areas.hpp"

namespace engine::nav {

NavAreas::NavAreas() {
    names_[0] = std::string(kWalkableAreaName);
}

bool NavAreas::add(std::string_view name, int area) {
    // The range test must come first, as it guards the index into names_.
    if (area < 0 || area >= kMaxAreas || name.empty() || name.size() > kMaxAreaNameLength ||
        !names_[area].empty() || areaFromName(name) >= 0) {
        return false;
    }
    names_[area] = std::string(name);
    return true;
}

int NavAreas::areaFromName(std::string_view name) const {
    // Without this, an empty name would match the first free slot.
    if (name.empty()) {
        return -1;
    }
    for (int area = 0; area < kMaxAreas; ++area) {
        if (names_[area] == name) {
            return area;
        }
    }
    return -1;
}

std::string_view NavAreas::nameOf(int area) const {
    if (area < 0 || area >= kMaxAreas) {
        return {};
    }
    // The view points into names_, so it must not outlive this object.
    return names_[area];
}

} // namespace engine::nav
