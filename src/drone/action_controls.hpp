#pragma once
// The game's controls beyond flying, each a key and a game controller button: scan (held), pause and
// resume, camera switch, and the panels' confirm and back. The player may rebind every one; the choice
// is saved under keys of our own ("Controls.Scan.Key", "Controls.Scan.Pad", ...) and applies from the
// next scene build on.
#include "engine/input/controller_button.hpp"
#include "engine/input/key.hpp"
#include "engine/input/ui_navigator.hpp"

#include <array>
#include <cstddef>
#include <string>

enum class GameAction { Scan, Pause, Camera, Confirm, Back };
inline constexpr std::size_t kGameActions = 5;
using ActionControls = std::array<engine::ControlPair, kGameActions>;

// Space / right shoulder, Escape / Start, C / Y, Enter / A, Escape / B.
ActionControls defaultActionControls();
// The saved controls; a missing or unknown saved name gives that control's default.
ActionControls savedActionControls();
void saveActionKey(GameAction action, engine::Key key);
void saveActionButton(GameAction action, engine::ControllerButton button);
void resetActionControls();
// "Scan (hold)", "Pause", "Camera", "Confirm", "Back".
std::string actionName(GameAction action);
// One line for the HUD: "Space scan  ·  Escape pause  ·  C camera".
std::string actionHint(const ActionControls& controls);
// The same for a game controller: "RightShoulder scan  ·  Start pause  ·  Y camera".
std::string padHint(const ActionControls& controls);
