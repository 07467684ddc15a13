/*
 * Turns by real frame time, so the rate holds at any frame rate and ignores time scaling.
 */
#include "content/spin.hpp"

#include "engine/core/engine.hpp"

namespace content {

void Spin::onFrame() {
    transform().rotateLocal({0.0f, degreesPerSecond * engine().time().realDeltaTime, 0.0f});
}

void Spin::describe(engine::ClassBuilder& c) {
    c.field("degreesPerSecond", &Spin::degreesPerSecond);
}

} // namespace content
