#pragma once
// Runs the physics steps of a few components from inside the engine's physics step, counting the heap
// allocations each makes and timing them: the steps run in a moving world, with Bullet between them. The
// components are disabled so that the engine no longer calls them; this component, created after them,
// calls them in their order. Only for components whose one callback after start-up is onPhysicsStep
// (DroneMovement, CameraMovement, CarAI).
#include "engine/core/component.hpp"

#include <string>
#include <vector>

namespace bench {

class CountedSteps : public engine::Component {
public:
    struct Target {
        std::string name;
        engine::Ref<engine::Component> component;
        long allocations = 0;
        long steps = 0;
    };

    // Takes over `component`'s physics step.
    void add(std::string name, engine::Component& component);
    void onPhysicsStep() override;
    const std::vector<Target>& targets() const { return targets_; }
    void resetCounts();
    // Mean wall time of one step of all the targets together, in ns; 0 before the first step.
    double nanosecondsPerStep() const;

private:
    std::vector<Target> targets_;
    double nanoseconds_ = 0.0;
    long steps_ = 0;
};

} // namespace bench
