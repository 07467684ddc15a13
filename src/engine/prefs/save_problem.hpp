#pragma once
// Why progress cannot be saved, in words for the player rather than SQLite's.
#include "engine/prefs/connection.hpp"

#include <string>

namespace engine::prefs {

// "the disk is full", "the save file is read-only", "another program is using the save file" ...
std::string saveProblemOf(const Status& status);

} // namespace engine::prefs
