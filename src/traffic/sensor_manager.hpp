#pragma once
// A car's front sensor: a trigger volume on a child object of the car. An object tagged `tagName`
// entering it stops the car (CarAI::move false); one leaving it lets the car drive again. It keeps no
// count, so the first tagged object to leave releases the car even if another is still inside.
//
// Authored on the child: a trigger collider (e.g. a BoxCollider with isTrigger) and this component.
#include "engine/core/component.hpp"

#include <string>

class CarAI;

class SensorManager : public engine::Component {
public:
    engine::Ref<CarAI> carAI; // the parent's CarAI, found when the sensor first runs
    std::string tagName;      // tag of the objects that stop the car

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::ClassBuilder& c);
};
