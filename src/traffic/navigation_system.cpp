/*
 * Setting a mesh gives up this system's share of the previous one; after unloading, navMesh()
 * returns nullptr until another is set.
 */
#include "traffic/navigation_system.hpp"

#include <utility>

namespace traffic {

NavigationSystem::NavigationSystem(engine::Engine& engine) {
    (void)engine;
}

void NavigationSystem::setNavMesh(std::shared_ptr<const engine::nav::NavMesh> mesh) {
    mesh_ = std::move(mesh);
}

void NavigationSystem::sceneUnloading() {
    mesh_.reset();
}

} // namespace traffic
