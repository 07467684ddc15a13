/*
 * Generates the triangle lists of the unit shapes on the CPU. buildPrimitive turns the requested
 * detail into a tessellation and picks a generator: flat shapes are put together from quads, round
 * ones by spinning a profile curve around the y axis. Nothing is kept between calls. halfExtentOf
 * restates the generators' dimensions by hand, and mesh bounds are derived from it, so a resized
 * shape needs both changed.
 */
#include "engine/render/primitive_mesh.hpp"

#include "engine/effects/mesh_renderer.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// Takes the corners in winding order and splits the quad along a-c: with 4 vertices already
// stored, base is 4 and the indices are 4, 5, 6 and 4, 6, 7. Quads share no vertices, so the edges
// between them stay hard.
void addQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const auto base = static_cast<unsigned>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        mesh.vertices.push_back({p, normal});
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
    MeshData mesh;
    const float h = 0.5f;
    // Faces wound counter-clockwise seen from outside.
    addQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    addQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    addQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    addQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    addQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    addQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return mesh;
}

MeshData plane() {
    MeshData mesh;
    addQuad(mesh, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return mesh;
}

// A surface of revolution around y through the given (radius, y) profile points.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments) {
    MeshData mesh;
    for (std::size_t ring = 0; ring < profile.size(); ++ring) {
        // Runs one step past the last segment: the vertex at the full turn repeats the one at
        // angle 0, so the last strip needs no index wrap. Hence the stride of segments + 1.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 direction{std::sin(angle), 0.0f, std::cos(angle)};
            const glm::vec2 point = profile[ring];
            // The normal comes from the profile's slope, rotated to face outward.
            const glm::vec2 previous = profile[ring == 0 ? 0 : ring - 1];
            const glm::vec2 next = profile[ring + 1 < profile.size() ? ring + 1 : ring];
            const glm::vec2 tangent = next - previous;
            // An upright wall with tangent (0, 2) gets the outward direction, a bottom cap with
            // tangent (0.5, 0) points straight down. Profiles must run from bottom to top; the
            // reverse order would turn normals and winding inward.
            glm::vec3 normal = direction * tangent.y - glm::vec3(0, 1, 0) * tangent.x;
            // Coinciding neighbours leave no slope, and a zero vector cannot be normalized.
            normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : direction;
            mesh.vertices.push_back({direction * point.x + glm::vec3(0, point.y, 0), normal});
        }
    }
    const auto stride = static_cast<unsigned>(segments + 1);
    for (unsigned ring = 0; ring + 1 < profile.size(); ++ring) {
        for (unsigned s = 0; s + 1 < stride; ++s) {
            const unsigned a = ring * stride + s;
            const unsigned b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return mesh;
}

struct Tessellation {
    int segments; // around the axis
    int rings;    // from the equator to a pole
};

Tessellation tessellationOf(Detail detail) {
    return detail == Detail::Full ? Tessellation{16, 8} : Tessellation{8, 3};
}

// Stacks two quarter arcs of radius 0.5 that meet the wall at their equators. With halfStraight
// 0.5 the band between them is the capsule's straight wall and the poles land at y -1 and 1; with
// 0 that band has no height and a sphere remains.
MeshData sphereLike(float halfStraight, Tessellation tessellation) {
    std::vector<glm::vec2> profile;
    const int rings = tessellation.rings;
    for (int i = 0; i <= rings; ++i) {
        const float angle = -kPi / 2 + kPi * static_cast<float>(i) / (2 * rings);
        profile.push_back({0.5f * std::cos(angle), -halfStraight + 0.5f * std::sin(angle)});
    }
    for (int i = 0; i <= rings; ++i) {
        const float angle = kPi * static_cast<float>(i) / (2 * rings);
        profile.push_back({0.5f * std::cos(angle), halfStraight + 0.5f * std::sin(angle)});
    }
    return lathe(profile, tessellation.segments);
}

MeshData cylinder(Tessellation tessellation) {
    // The rim points are listed twice: the first bottom copy takes its slope from the cap and
    // faces down, the second from the wall and faces outward. Single points would blend the two
    // normals and round off the edge's shading.
    return lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}},
                 tessellation.segments);
}

} // namespace

PrimitiveShape primitiveOf(MeshShape shape) {
    switch (shape) {
    case MeshShape::Box:
        return PrimitiveShape::Box;
    case MeshShape::Cylinder:
        return PrimitiveShape::Cylinder;
    case MeshShape::Sphere:
        return PrimitiveShape::Sphere;
    case MeshShape::Capsule:
        return PrimitiveShape::Capsule;
    case MeshShape::Plane:
        return PrimitiveShape::Plane;
    }
    return PrimitiveShape::Box;
}

MeshData buildPrimitive(PrimitiveShape shape, Detail detail) {
    const Tessellation tessellation = tessellationOf(detail);
    switch (shape) {
    case PrimitiveShape::Box:
        return box();
    case PrimitiveShape::Cylinder:
        return cylinder(tessellation);
    case PrimitiveShape::Sphere:
        return sphereLike(0.0f, tessellation);
    case PrimitiveShape::Capsule:
        return sphereLike(0.5f, tessellation);
    case PrimitiveShape::Plane:
        return plane();
    case PrimitiveShape::Count:
        break;
    }
    return box();
}

glm::vec3 halfExtentOf(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Capsule:
        return {0.5f, 1.0f, 0.5f};
    case PrimitiveShape::Plane:
        return {5.0f, 0.0f, 5.0f};
    default:
        return glm::vec3(0.5f);
    }
}

} // namespace engine::render
