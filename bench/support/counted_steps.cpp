#include "support/counted_steps.hpp"

#include "support/allocation_counter.hpp"

#include <algorithm>
#include <chrono>

namespace bench {

void CountedSteps::add(std::string name, engine::Component& component) {
    component.setEnabled(false);
    targets_.push_back({std::move(name), engine::Ref<engine::Component>(component), 0, 0, 0.0});
}

void CountedSteps::onPhysicsStep() {
    for (Target& target : targets_) {
        if (!target.component) {
            continue;
        }
        AllocationCounter counter;
        const auto start = std::chrono::steady_clock::now();
        target.component->onPhysicsStep();
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        target.nanoseconds += took.count();
        target.allocations += counter.count();
        ++target.steps;
    }
}

void CountedSteps::resetCounts() {
    for (Target& target : targets_) {
        target.allocations = 0;
        target.steps = 0;
        target.nanoseconds = 0.0;
    }
}

double CountedSteps::nanosecondsPerStep() const {
    double total = 0.0;
    long steps = 0;
    for (const Target& target : targets_) {
        total += target.nanoseconds;
        steps = std::max(steps, target.steps);
    }
    return steps > 0 ? total / static_cast<double>(steps) : 0.0;
}

} // namespace bench
