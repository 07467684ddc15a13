#pragma once
// The benchmark city built from engine objects and components and stepped by the engine.
#include "engine/core/engine.hpp"
#include "physics/city_layout.hpp"

#include <memory>

namespace physics_bench {

class OurCity {
public:
    // `substeps`: configure every car's wheels with (5, below, above) as the car AI does, or not at all.
    OurCity(const CityLayout& layout, bool substeps);
    // One frame of one physics step.
    void step();
    float meanSpeed() const;

private:
    engine::Engine engine_;
};

} // namespace physics_bench
