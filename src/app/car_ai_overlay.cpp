/*
 * Switches the cars' debug shapes on or off and turns those shapes into spheres, the only form the
 * overlay's output list takes.
 */
#include "app/car_ai_overlay.hpp"

#include "engine/core/engine.hpp"
#include "traffic/car_ai.hpp"
#include "traffic/gizmos.hpp"

namespace app {
namespace {
constexpr float kRayDotSpacing = 0.5f; // m
// Dots 0.16 m across at 0.5 m steps leave gaps of 0.34 m, so a ray reads as a dotted line.
constexpr float kRayDotRadius = 0.08f; // m
} // namespace

void showCarAiGizmos(engine::Engine& engine, bool show) {
    for (CarAI* car : engine.findComponents<CarAI>(true)) {
        car->ShowGizmos = show;
    }
}

engine::render::DebugOverlay carAiOverlay(engine::Engine& engine) {
    // The lambda is mutable because it owns the gizmo list and reuses it for each car. The engine
    // is held by reference and must outlive the returned overlay.
    return [&engine, gizmos = traffic::GizmoList()](std::vector<engine::render::DebugSphere>& out) mutable {
        for (const CarAI* car : engine.findComponents<CarAI>()) {
            // Without this, each car would draw the shapes of the cars before it again.
            gizmos.clear();
            car->collectGizmos(gizmos);
            for (const traffic::GizmoSphere& sphere : gizmos.spheres) {
                out.push_back({sphere.center, sphere.radius, sphere.color});
            }
            for (const traffic::GizmoRay& ray : gizmos.rays) {
                // Both ends count: a 2 m ray gets dots at 0, 0.5, 1, 1.5 and 2, a 1.2 m ray stops
                // at 1, and one of zero length still gets a dot.
                for (float along = 0.0f; along <= ray.length; along += kRayDotSpacing) {
                    out.push_back({ray.origin + ray.direction * along, kRayDotRadius, ray.color});
                }
            }
        }
    };
}

} // namespace app
