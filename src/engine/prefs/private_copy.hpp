#pragma once
// Reads a store that may not be written, without writing to it or beside it: the file and its WAL are
// copied into a private temporary folder, the copy is opened (recovering what the WAL holds) and read,
// and the folder is removed.
#include "engine/prefs/connection.hpp"

#include <filesystem>

namespace engine::prefs {

// Every value stored in `file`; the failure when the copy cannot be made or read.
Status readPrivateCopy(const std::filesystem::path& file, Values& values);

} // namespace engine::prefs
