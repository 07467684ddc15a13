#pragma once
// The game's authored scenes: "Splash" (the first scene), "MainMenu" and "Gameplay".
#include "engine/core/engine.hpp"

namespace content {

inline constexpr const char* kFirstScene = "Splash";

void registerScenes(engine::Engine& engine);

} // namespace content
