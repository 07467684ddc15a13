/*
 * Finds a camera position from which a subject is seen whole and unobstructed. SightObstacles
 * takes a snapshot of the static colliders in world space. placeView then tries positions around
 * the subject's bounds, each at the distance where the bounds fit the framing, and takes the first
 * with free space around the eye and clear lines to the sight targets. The snapshot does not
 * follow later changes, so it has to be built after the scene's objects are in place.
 */
#include "content/view_placement.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace content {
namespace {

constexpr float kInset = 0.9f;        // share of each half extent the sight targets keep
constexpr float kEyeClearance = 1.2f; // metres of free space around the view, so nothing is clipped
constexpr float kAzimuthStep = 20.0f; // degrees between the sides tried
constexpr std::array<float, 4> kElevationSteps{0.0f, 15.0f, -10.0f, 30.0f}; // from the first elevation
constexpr std::array<float, 3> kDistanceScales{1.0f, 1.2f, 1.45f};          // of the fitting distance
constexpr float kLeastDistance = 3.0f; // metres from the subject's centre

// Walks from the object up to the root, so colliders on the subject's children count as the
// subject. Without a subject nothing belongs to it, and every obstacle counts.
bool belongsTo(const engine::GameObject* object, const engine::GameObject* subject) {
    if (!subject) {
        return false;
    }
    for (const engine::Transform* t = &object->transform(); t; t = t->parent()) {
        if (&t->gameObject() == subject) {
            return true;
        }
    }
    return false;
}

// An object's own flag does not tell whether a parent is switched off, so the whole chain is
// checked.
bool activeUpTheTree(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) {
            return false;
        }
    }
    return true;
}

// Looks at the object itself and all its ancestors. What hangs under a Rigidbody can move, and a
// snapshot of its position would go out of date.
bool underABody(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().getComponent<engine::Rigidbody>()) {
            return true;
        }
    }
    return false;
}

// Slab test of the segment from a to b (in the box's unit space) against the unit box.
bool segmentMeetsUnitBox(glm::vec3 a, glm::vec3 b) {
    // The stretch of the segment still inside all slabs so far, as shares of its length. From (-1,
    // 0, 0) to (1, 0, 0) the x slab narrows it to 0.25..0.75, the other two leave it alone, and
    // the segment meets the box. A segment wholly inside keeps 0..1 and also counts.
    float enter = 0.0f;
    float leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces there is no crossing to compute and the division below
        // would blow up, so only being between the faces matters.
        if (std::abs(d[axis]) < 1e-8f) {
            if (a[axis] < -0.5f || a[axis] > 0.5f) {
                return false;
            }
            continue;
        }
        float t0 = (-0.5f - a[axis]) / d[axis];
        float t1 = (0.5f - a[axis]) / d[axis];
        // A segment running toward the negative side meets the far face first, so the two
        // crossings are put in order.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

bool segmentMeetsSphere(glm::vec3 a, glm::vec3 b, glm::vec3 centre, float radius) {
    const glm::vec3 d = b - a;
    const float length2 = glm::dot(d, d);
    // Clamping keeps the nearest point on the segment, not on its endless line. A segment of no
    // length uses its start point.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(centre - a, d) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 nearest = a + d * t;
    return glm::dot(nearest - centre, nearest - centre) <= radius * radius;
}

bool roomAround(const SightObstacles& obstacles, glm::vec3 eye) {
    static constexpr std::array<glm::vec3, 6> kAxes{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    // Probes along the six world axes. No subject is passed, so the subject's own colliders also
    // count and the eye cannot end up inside or right against them. An eye inside a box fails at
    // once, as each probe starts in it.
    return std::none_of(kAxes.begin(), kAxes.end(), [&](glm::vec3 axis) {
        return obstacles.blocks(eye, eye + axis * kEyeClearance, nullptr);
    });
}

bool seesWhole(const SightObstacles& obstacles, glm::vec3 eye, const Bounds& bounds,
               const engine::GameObject* subject) {
    const auto targets = sightTargets(bounds);
    return std::none_of(targets.begin(), targets.end(),
                        [&](glm::vec3 target) { return obstacles.blocks(eye, target, subject); });
}

glm::vec3 horizontalUnit(glm::vec3 v) {
    const glm::vec2 flat{v.x, v.z};
    const float length = glm::length(flat);
    // A side that points straight up or down, or is zero, has no horizontal direction to
    // normalize, so the view falls back to -z.
    return length > 1e-4f ? glm::vec3(flat.x / length, 0.0f, flat.y / length) : glm::vec3(0.0f, 0.0f, -1.0f);
}

// The distance from the box's centre along `towardEye` at which every corner of the box lies within
// the framing's share of the view.
float fittingDistance(const Bounds& bounds, glm::vec3 towardEye, const ViewFraming& framing) {
    const glm::vec3 forward = -towardEye;
    // This cross product vanishes for a vertical view. The limit of 80 degrees on the elevation in
    // placeView keeps it well defined.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    const float halfHeight = glm::radians(framing.fieldOfView * 0.5f);
    // The field of view is vertical. The width follows from the tangent, not the angle, and the
    // narrowest aspect is used so that wider windows fit as well.
    const float halfWidth = std::atan(std::tan(halfHeight) * framing.narrowestAspect);
    const float tanUp = std::tan(halfHeight * framing.fill);
    const float tanSide = std::tan(halfWidth * framing.fill);
    const glm::vec3 half = (bounds.max - bounds.min) * 0.5f;
    float distance = kLeastDistance;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 q{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                          corner & 4 ? half.z : -half.z};
        const float depth = glm::dot(q, forward);
        // A corner lies distance + depth in front of the eye, and its sideways offset may be at
        // most that times the tangent. With an offset of 1, a tangent of 0.5 and a corner 1 m
        // nearer than the centre (depth -1), the distance is 1 / 0.5 + 1 = 3. The largest need of
        // all corners wins.
        distance = std::max({distance, std::abs(glm::dot(q, up)) / tanUp - depth,
                             std::abs(glm::dot(q, right)) / tanSide - depth});
    }
    return distance;
}

// Turns a horizontal direction about the y axis: (0, 0, -1) by 90 degrees gives (-1, 0, 0).
glm::vec3 turned(glm::vec3 side, float degrees) {
    const float r = glm::radians(degrees);
    return {side.x * std::cos(r) + side.z * std::sin(r), 0.0f, -side.x * std::sin(r) + side.z * std::cos(r)};
}

} // namespace

// Keeps plain pointers to the colliders' objects, so the obstacles must not be used after those
// objects are destroyed. An object with both a box and a sphere collider is entered in both lists.
SightObstacles::SightObstacles(const engine::Engine& engine, std::uint32_t layers) {
    engine.forEachObject([&](engine::GameObject& object) {
        if (((layers >> static_cast<unsigned>(object.layer())) & 1u) == 0 || !activeUpTheTree(object) ||
            underABody(object)) {
            return;
        }
        const glm::mat4 world = object.transform().localToWorld();
        if (const auto* box = object.getComponent<engine::BoxCollider>(); box && !box->isTrigger()) {
            // Scaling comes first and then the shift, so a cube from -0.5 to 0.5 becomes the
            // collider's box. The inverse stored below brings world points back into that cube,
            // and a rotated box needs no special test.
            const glm::mat4 local =
                glm::translate(glm::mat4(1.0f), box->center()) * glm::scale(glm::mat4(1.0f), box->size());
            boxes_.push_back({glm::inverse(world * local), &object});
        }
        if (const auto* sphere = object.getComponent<engine::SphereCollider>();
            sphere && !sphere->isTrigger()) {
            const glm::vec3 scale = object.transform().lossyScale();
            // A sphere has one radius, so the largest axis scale is used: radius 0.5 under scale
            // (1, 2, 1) becomes 1.
            const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            spheres_.push_back(
                {glm::vec3(world * glm::vec4(sphere->center(), 1.0f)), sphere->radius() * largest, &object});
        }
    });
}

bool SightObstacles::blocks(glm::vec3 from, glm::vec3 to, const engine::GameObject* subject) const {
    // The segment test first: it rules out nearly every obstacle, the owner's parent chain is longer.
    for (const Box& box : boxes_) {
        // The matrix keeps straight lines straight, so transforming the two ends is enough.
        if (segmentMeetsUnitBox(glm::vec3(box.toUnit * glm::vec4(from, 1.0f)),
                                glm::vec3(box.toUnit * glm::vec4(to, 1.0f))) &&
            !belongsTo(box.owner, subject)) {
            return true;
        }
    }
    return std::any_of(spheres_.begin(), spheres_.end(), [&](const Sphere& sphere) {
        return segmentMeetsSphere(from, to, sphere.centre, sphere.radius) &&
               !belongsTo(sphere.owner, subject);
    });
}

void Bounds::include(glm::vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds boundsOfBox(const engine::GameObject& object, glm::vec3 size, glm::vec3 centre) {
    const engine::Transform& t = object.transform();
    const glm::vec3 first = t.transformPoint(centre - size * 0.5f);
    // Starting from a real corner avoids made-up initial limits. The result is aligned to the
    // world axes, so a rotated box gets larger bounds: 2 x 2 m turned by 45 degrees about y spans
    // about 2.83 m.
    Bounds bounds{first, first};
    for (int corner = 1; corner < 8; ++corner) {
        const glm::vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        bounds.include(t.transformPoint(centre + size * sign));
    }
    return bounds;
}

std::array<glm::vec3, 9> sightTargets(const Bounds& bounds) {
    const glm::vec3 centre = bounds.centre();
    // Pulling the corners in by a tenth keeps the sight lines from ending on a floor or wall that
    // the subject touches.
    const glm::vec3 half = (bounds.max - bounds.min) * 0.5f * kInset;
    std::array<glm::vec3, 9> targets{};
    targets[0] = centre;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        targets[static_cast<std::size_t>(corner) + 1] = centre + half * sign;
    }
    return targets;
}

ViewPose placeView(const SightObstacles& obstacles, const Bounds& bounds, const ViewFraming& framing,
                   const engine::GameObject* subject) {
    const glm::vec3 centre = bounds.centre();
    const glm::vec3 preferred = horizontalUnit(framing.preferredSide);

    std::vector<float> azimuths{0.0f};
    // Gives 0, 20, -20, 40, -40 and so on, so sides near the preferred one come first. 180 is
    // added once, since -180 is the same side.
    for (float a = kAzimuthStep; a <= 180.0f; a += kAzimuthStep) {
        azimuths.push_back(a);
        if (a < 180.0f) {
            azimuths.push_back(-a);
        }
    }
    auto eyeAt = [&](float scale, float elevationStep, float azimuth) {
        // The limits apply after the step, so a first elevation of 70 with a step of 30 gives 80.
        const float elevation =
            glm::radians(std::clamp(framing.firstElevation + elevationStep, 10.0f, 80.0f));
        const glm::vec3 towardEye =
            turned(preferred, azimuth) * std::cos(elevation) + glm::vec3(0.0f, std::sin(elevation), 0.0f);
        return centre + towardEye * fittingDistance(bounds, towardEye, framing) * scale;
    };
    // The order of the loops is the order of preference: all 18 sides are tried before the
    // elevation changes, and all elevations before the camera moves farther away. At worst that
    // makes 216 positions.
    for (float scale : kDistanceScales) {
        for (float step : kElevationSteps) {
            for (float azimuth : azimuths) {
                const glm::vec3 eye = eyeAt(scale, step, azimuth);
                if (roomAround(obstacles, eye) && seesWhole(obstacles, eye, bounds, subject)) {
                    return {eye, centre, true};
                }
            }
        }
    }
    // When no position passes, the caller still gets the preferred view at the fitting distance,
    // with false to tell that it was not found clear.
    return {eyeAt(kDistanceScales[0], kElevationSteps[0], 0.0f), centre, false};
}

} // namespace content
