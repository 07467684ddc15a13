#pragma once
// Debug shapes a component offers to an optional overlay: the overlay asks for them and draws them; the
// component never draws. Colours are linear RGBA in 0..1.
#include <glm/glm.hpp>
#include <vector>

namespace traffic {

inline constexpr glm::vec4 kGizmoGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kGizmoBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGizmoRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kGizmoWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct GizmoSphere {
    glm::vec3 center{0.0f}; // world, m
    float radius = 0.0f;    // m
    glm::vec4 color{1.0f};
};

struct GizmoRay {
    glm::vec3 origin{0.0f};    // world, m
    glm::vec3 direction{0.0f}; // world, unit length
    float length = 0.0f;       // m
    glm::vec4 color{1.0f};
};

// Wire spheres and rays; the overlay clears and refills one list per frame, so it stops allocating once
// it has grown.
struct GizmoList {
    std::vector<GizmoSphere> spheres;
    std::vector<GizmoRay> rays;

    void clear() {
        spheres.clear();
        rays.clear();
    }
};

} // namespace traffic
