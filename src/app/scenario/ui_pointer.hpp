#pragma once
// Presses on UI objects as a finger would: at the object's centre on screen, through the UI's hit
// testing, so whatever is drawn on top (a blocking overlay) gets the press instead.
#include "engine/core/engine.hpp"

#include <glm/glm.hpp>

namespace scenario {

// The pointer id scripts and the autopilot press with.
inline constexpr int kScriptPointer = 0;

// Screen pixels from the lower-left corner: the centre of the object's RectTransform, or its Transform
// position for a UI object without one.
glm::vec2 screenCentreOf(const engine::GameObject& object);

// Puts the script's pointer down at the object's centre; gives the point, for the release.
glm::vec2 pointerDownOn(engine::Engine& engine, const engine::GameObject& object);
void pointerUpAt(engine::Engine& engine, glm::vec2 screenPoint);

} // namespace scenario
