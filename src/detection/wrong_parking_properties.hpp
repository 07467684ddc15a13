#pragma once
// The scene references of a car that can be the wrongly parked offender.
#include "engine/core/component.hpp"
#include "engine/effects/outline.hpp"

class MatrixEffect;

class WrongParkingProperties : public engine::Component {
public:
    engine::Ref<engine::GameObject> scanningCamera;     // camera view of the car, on when its scan begins
    engine::Ref<engine::Outline> highlightEffectScript; // the car's outline, enabled when its scan begins
    engine::Ref<MatrixEffect> matrixEffectScript;       // pulses that outline, enabled with it

    static void describe(engine::ClassBuilder& c) {
        c.field("scanningCamera", &WrongParkingProperties::scanningCamera);
        c.field("highlightEffectScript", &WrongParkingProperties::highlightEffectScript);
        c.field("matrixEffectScript", &WrongParkingProperties::matrixEffectScript);
    }
};
