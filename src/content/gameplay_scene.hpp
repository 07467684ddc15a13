#pragma once
#include "content/content_options.hpp"
#include "engine/core/engine.hpp"

namespace content {

// The city ("Gameplay"): the managers, the city built from the tile map with its navigation mesh and
// traffic lanes, the five mission levels with their starters, five drones, every mission's offenders,
// the ambient traffic, the HUD with every panel and the controls display, and the main camera; the
// developer tools (screenshot keys, the walking viewer) only with `options.developerTools`.
void buildGameplayScene(engine::Engine& engine, const ContentOptions& options);

} // namespace content
