#pragma once
// What a NavMesh owns (internal to engine_nav).
#include "engine/nav/detour_ptr.hpp"
#include "engine/nav/nav_mesh.hpp"

#include <array>
#include <string>

namespace engine::nav {

struct NavMesh::Impl {
    detail::DetourMeshPtr mesh;
    detail::DetourQueryPtr query;
    NavAreas areas;
    glm::vec3 endpointExtents{2.0f, 2.0f, 2.0f};
    // Scratch space of the queries, kept here so that no query allocates.
    dtQueryFilter filter;
    std::array<dtPolyRef, kMaxPathPolygons> pathPolygons{};
    std::array<float, 3 * NavPath::kMaxCorners> cornerFloats{};

    // Takes `tile` on success; leaves it with the caller otherwise.
    static std::unique_ptr<Impl> create(detail::TileData& tile, const NavAreas& areas, std::string& error);
};

} // namespace engine::nav
