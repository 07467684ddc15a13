#pragma once
// The game's authored scenes: "Splash" (the first scene), "MainMenu" and "Gameplay".
#include "content/content_options.hpp"
#include "engine/core/engine.hpp"

namespace content {

inline constexpr const char* kFirstScene = "Splash";

// Every later load of a scene is built with `options`.
void registerScenes(engine::Engine& engine, const ContentOptions& options = {});

} // namespace content
