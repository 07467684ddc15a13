/*
 * Steps a set of registered components by hand and keeps, for each one, the allocations made
 * inside its physics steps and the number of those steps.
 */
#include "counted_steps.hpp"

#include "support/allocation_counter.hpp"

namespace game_bench {

void CountedSteps::add(std::string name, engine::Component& component) {
    // Disabled here, yet still stepped: onPhysicsStep() calls the component directly.
    component.setEnabled(false);
    targets_.push_back({std::move(name), engine::Ref<engine::Component>(component), 0, 0});
}

void CountedSteps::onPhysicsStep() {
    for (Target& target : targets_) {
        if (!target.component) {
            continue;
        }
        bench::AllocationCounter counter;
        target.component->onPhysicsStep();
        target.allocations += counter.count();
        ++target.steps;
    }
}

void CountedSteps::resetCounts() {
    for (Target& target : targets_) {
        target.allocations = 0;
        target.steps = 0;
    }
}

} // namespace game_bench
