#pragma once
// The car AI's debug drawing (F2 in the window): every live CarAI with ShowGizmos set offers its
// waypoint spheres and its two cone rays; rays are drawn as rows of small spheres.
#include "engine/render/scene_renderer.hpp"

namespace engine {
class Engine;
}

namespace app {

// Turns ShowGizmos on (or off) for every car AI in the scene.
void showCarAiGizmos(engine::Engine& engine, bool show);
engine::render::DebugOverlay carAiOverlay(engine::Engine& engine);

} // namespace app
