#pragma once
// Where an authored camera view stands: around and above its subject, at the distance where the
// subject's box fills a set share of the view, on the first side from which no static collider hides
// any part of it. Candidates are tried from the preferred side outward (azimuth), at a few heights,
// then farther away. Scene builders run before any collider joins the physics world, so the rule tests
// its sight lines itself, against the colliders of the scene built so far (SightObstacles).
#include "engine/core/engine.hpp"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace content {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 centre() const { return (min + max) * 0.5f; }
    void include(glm::vec3 point);
};

// The world box around an object's box of `size` centred at `centre` in the object's frame.
Bounds boundsOfBox(const engine::GameObject& object, glm::vec3 size, glm::vec3 centre);

// The points a sight line must reach: the centre and the corners, pulled in by a tenth of each half
// extent so a box standing on the ground is not hidden by the ground itself.
std::array<glm::vec3, 9> sightTargets(const Bounds& bounds);

struct ViewFraming {
    glm::vec3 preferredSide{0.0f, 0.0f, -1.0f}; // horizontal direction from the subject, tried first
    float fieldOfView = 50.0f;                  // vertical, degrees
    float narrowestAspect = 4.0f / 3.0f;        // width over height of the narrowest screen served
    float fill = 0.8f;            // share of the view's half-width and half-height the subject may reach
    float firstElevation = 35.0f; // degrees above the horizon of the first candidates
};

struct ViewPose {
    glm::vec3 position{0.0f};
    glm::vec3 lookAt{0.0f};
    bool clear = false; // false when no candidate had a clear view; the pose is then the first one
};

// The static box and sphere colliders (no body above them, not triggers, on active objects) of the
// objects built so far on `layers`. The ground's mesh is left out: views stand above it.
class SightObstacles {
public:
    SightObstacles(const engine::Engine& engine, std::uint32_t layers);

    // Whether the segment touches an obstacle (starting inside one counts) that is not on `subject`
    // or below it (null: any).
    bool blocks(glm::vec3 from, glm::vec3 to, const engine::GameObject* subject) const;

private:
    struct Box {
        glm::mat4 toUnit; // world to the collider's unit box (-0.5..0.5 on each axis)
        const engine::GameObject* owner;
    };
    struct Sphere {
        glm::vec3 centre;
        float radius;
        const engine::GameObject* owner;
    };
    std::vector<Box> boxes_;
    std::vector<Sphere> spheres_;
};

ViewPose placeView(const SightObstacles& obstacles, const Bounds& bounds, const ViewFraming& framing,
                   const engine::GameObject* subject);

} // namespace content
