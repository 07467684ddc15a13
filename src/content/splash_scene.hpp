#pragma once
#include "engine/core/engine.hpp"

namespace content {

// The title card shown while the application opens.
void buildSplashScene(engine::Engine& engine);

} // namespace content
