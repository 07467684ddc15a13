#pragma once
// A pedestrian of a school crossing. A car tagged "TrafficCar" running into it injures it, fails the
// mission and stops the walking of the mission's chosen crossing. It may be authored as sitting.
#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"

class Civillian : public engine::Component {
public:
    bool isSitting = false; // authored; shown sitting from the start

    void onStart() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::ClassBuilder& c);
};
