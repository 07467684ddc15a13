#include "detection/scanner_controller.hpp"

#include "engine/core/engine.hpp"

void Scanner_Controller::onStart() {
    // A delayed call, unlike a routine, still fires if the effect's object is switched off meanwhile.
    invoke("DestroyTheEffect", delay_destroy_time);
}

void Scanner_Controller::onFrame() {
    const float growth = speed * engine().time().deltaTime;
    transform().setLocalScale(transform().localScale() + glm::vec3(growth));
}

void Scanner_Controller::DestroyTheEffect() {
    gameObject().destroy();
}

void Scanner_Controller::describe(engine::ClassBuilder& c) {
    c.field("speed", &Scanner_Controller::speed);
    c.field("delay_destroy_time", &Scanner_Controller::delay_destroy_time);
    c.operation("DestroyTheEffect", &Scanner_Controller::DestroyTheEffect);
}
