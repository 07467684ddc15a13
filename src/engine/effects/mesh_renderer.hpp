#pragma once
// What the renderer draws for an object: one of the engine's primitive shapes, sized by the object's
// scale (a unit shape at scale 1), in the colour of a shared material.
#include "engine/core/component.hpp"
#include "engine/effects/material.hpp"

#include <glm/glm.hpp>
#include <memory>

namespace engine {

enum class MeshShape {
    Box,      // 1 × 1 × 1, centred
    Cylinder, // diameter 1, height 2 along y, centred (as a capsule's bounds)
    Sphere,   // diameter 1
    Capsule,  // diameter 1, height 2 along y, centred
    Plane,    // 10 × 10 in x and z, facing +y
};

class MeshRenderer final : public Component {
public:
    MeshShape shape = MeshShape::Box;
    std::shared_ptr<Material> material; // none: drawn in kDefaultColor
    bool visible = true;                // drawn only while visible, enabled and on an active object
    bool smallProp = false;             // a tree, lamp or bollard: fades out far from the camera

    static constexpr glm::vec4 kDefaultColor{0.8f, 0.8f, 0.8f, 1.0f};

    // The material's main colour, or kDefaultColor without a material.
    glm::vec4 color() const;
    // Whether the renderer should draw it this frame.
    bool drawn() const;

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);
};

} // namespace engine
