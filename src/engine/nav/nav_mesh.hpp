#pragma once
// A baked navigation mesh (one Recast/Detour tile) with its area names, and the queries cars plan with:
// nearest point under an area mask and a path with corner points under an area mask.
//
// Single-threaded: the queries share one internal Detour query and scratch buffers, so use one NavMesh
// from one thread only. Queries never allocate. Errors are reported through return values, never thrown.
#include "engine/nav/nav_geometry.hpp"
#include "engine/nav/nav_path.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nav {

class NavMesh {
public:
    // Polygons one path may cross; longer searches give a Partial path.
    static constexpr int kMaxPathPolygons = 2048;
    // Nodes of the A* search; exhausting them gives a Partial path.
    static constexpr int kMaxSearchNodes = 8192;

    // Bakes `geometry`. Takes about 0.12 s for a 200 m x 200 m city at the default settings, while loading
    // the cached bytes takes 0.1 ms: bake once per map and cache serialize() under hashBakeInput(). Gives
    // nullopt, with the reason in `*error` when given, for bad input or when nothing is walkable.
    static std::optional<NavMesh> bake(const NavMeshGeometry& geometry, const BuildSettings& settings,
                                       std::string* error = nullptr);

    // Loads what serialize() wrote (on a machine of the same byte order). Gives nullopt, with the reason in
    // `*error` when given, for data that is truncated, damaged or of another format version.
    static std::optional<NavMesh> fromBytes(std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);

    // The baked mesh and its area names, checksummed.
    std::vector<std::uint8_t> serialize() const;

    // A moved-from NavMesh may only be assigned to or destroyed.
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    ~NavMesh();

    const NavAreas& areas() const;
    // The area number of `name`, -1 for an unknown name.
    int areaFromName(std::string_view name) const { return areas().areaFromName(name); }

    // Nearest point of the mesh to `point` within the sphere of radius `maxDistance` (m), on polygons whose
    // area bit is in `areaMask`. Writes `hit` and gives true when one is found; `hit` is unchanged otherwise.
    // Cost grows with the polygons inside the sphere's bounding box: about 0.3 µs for a few metres in a
    // 200 m city, about 13 µs for a 150 m radius that covers most of it.
    bool samplePosition(glm::vec3 point, float maxDistance, int areaMask, glm::vec3& hit) const;

    // Path from `from` to `to` over polygons whose area bit is in `areaMask`. Both points are first moved to
    // the nearest allowed polygon within endpointSearchExtents(). Fills `path` (start and end included) and
    // gives true only for a Complete path. When the goal cannot be reached the corners lead to the closest
    // reachable point, the status is Partial and the result false; with an endpoint off the mesh the path is
    // empty and Invalid. About 5 µs for a path across a 200 m city.
    bool calculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavPath& path) const;

    // Half size (m) of the box in which calculatePath looks for the polygon under each endpoint; default
    // (2, 2, 2), enough for a point on a car that drives up to the eroded mesh edge.
    glm::vec3 endpointSearchExtents() const;
    void setEndpointSearchExtents(glm::vec3 halfExtents);

    // Number of polygons, for diagnostics.
    int polygonCount() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::nav
