#pragma once
// The scene's baked navigation mesh, reachable from components through
// engine.system<traffic::NavigationSystem>(). The scene builder sets it; it is dropped when the scene
// unloads, so a car never plans on the mesh of another scene.
#include "engine/core/engine_system.hpp"
#include "engine/nav/nav_mesh.hpp"

#include <memory>

namespace engine {
class Engine;
}

namespace traffic {

class NavigationSystem final : public engine::EngineSystem {
public:
    explicit NavigationSystem(engine::Engine& engine);

    // Shared so that a builder can keep one baked mesh across scene loads and hand it out again.
    void setNavMesh(std::shared_ptr<const engine::nav::NavMesh> mesh);
    // The scene's mesh, or nullptr when the scene has none.
    const engine::nav::NavMesh* navMesh() const { return mesh_.get(); }

    void sceneUnloading() override;

private:
    std::shared_ptr<const engine::nav::NavMesh> mesh_;
};

} // namespace traffic
