#pragma once
// An expanding scan effect: grows its object's local scale every frame and destroys the object after a
// fixed lifetime.
#include "engine/core/component.hpp"

class Scanner_Controller : public engine::Component {
public:
    float speed = 1.0f;              // local scale added per second on each axis; authored
    float delay_destroy_time = 1.0f; // seconds of game time from the first frame to destruction; authored

    void onStart() override;
    void onFrame() override;

    // Destroys the effect's object; called by the delayed call set up at the first frame.
    void DestroyTheEffect();

    static void describe(engine::ClassBuilder& c);
};
