/*
 * Steps the added components in the order they were added, all from one onPhysicsStep callback.
 * Allocations are kept per target, while the time is one sum for the whole round. resetCounts
 * clears both but keeps the targets.
 */
#include "support/counted_steps.hpp"

#include "support/allocation_counter.hpp"

#include <chrono>

namespace bench {

void CountedSteps::add(std::string name, engine::Component& component) {
    component.setEnabled(false);
    targets_.push_back({std::move(name), engine::Ref<engine::Component>(component), 0, 0});
}

void CountedSteps::onPhysicsStep() {
    // One pair of clock readings for all the targets: a reading costs a good share of a small step.
    const auto start = std::chrono::steady_clock::now();
    for (Target& target : targets_) {
        // An empty reference is passed over and gains no step, though the round still counts in
        // steps_.
        if (!target.component) {
            continue;
        }
        // Building the counter sets the shared count to zero, so each target starts afresh; it
        // must end before the next one is built, as its destructor stops the counting.
        AllocationCounter counter;
        target.component->onPhysicsStep();
        target.allocations += counter.count();
        ++target.steps;
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    nanoseconds_ += took.count();
    ++steps_;
}

void CountedSteps::resetCounts() {
    for (Target& target : targets_) {
        target.allocations = 0;
        target.steps = 0;
    }
    nanoseconds_ = 0.0;
    steps_ = 0;
}

double CountedSteps::nanosecondsPerStep() const {
    return steps_ > 0 ? nanoseconds_ / static_cast<double>(steps_) : 0.0;
}

} // namespace bench
