#pragma once
// The scene references of a litter site.
#include "engine/core/component.hpp"
#include "engine/effects/outline.hpp"

class GarbageProperties : public engine::Component {
public:
    engine::Ref<engine::Outline> highlightEffectScript; // switched off when the ticket screen opens
    engine::Ref<engine::GameObject> crossingCamera;     // camera view of the site, on when its scan begins

    static void describe(engine::ClassBuilder& c) {
        c.field("highlightEffectScript", &GarbageProperties::highlightEffectScript);
        c.field("crossingCamera", &GarbageProperties::crossingCamera);
    }
};
