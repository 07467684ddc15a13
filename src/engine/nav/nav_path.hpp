#pragma once
// A path over the navigation mesh as its corner points, start and end included. Fixed capacity, so
// one caller-owned NavPath serves every query without allocating.
#include <array>
#include <glm/vec3.hpp>
#include <span>

namespace engine::nav {

enum class NavPathStatus {
    Invalid,  // no path: an endpoint is off the mesh or outside the area mask
    Partial,  // the goal cannot be reached (or the path is too long): corners lead to the closest point
    Complete, // corners lead from the start to the goal
};

struct NavPath {
    // Longer paths are cut short and reported as Partial.
    static constexpr int kMaxCorners = 256;

    NavPathStatus status = NavPathStatus::Invalid;
    int cornerCount = 0;
    std::array<glm::vec3, kMaxCorners> cornerPoints{};

    // The valid corner points, in travel order.
    std::span<const glm::vec3> corners() const {
        return {cornerPoints.data(), static_cast<size_t>(cornerCount)};
    }

    void clear() {
        status = NavPathStatus::Invalid;
        cornerCount = 0;
    }
};

} // namespace engine::nav
