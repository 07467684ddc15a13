#include "content/spin.hpp"

#include "engine/core/engine.hpp"

namespace content {

void Spin::onFrame() {
    transform().rotateLocal({0.0f, degreesPerSecond * engine().time().realDeltaTime, 0.0f});
}

} // namespace content
