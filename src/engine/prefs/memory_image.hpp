#pragma once
// Reads a store without writing a byte anywhere: for when not even a private copy can be made (no
// temporary space, a file-size limit). The file is read into memory, the transactions its WAL holds
// are laid over it as SQLite would on recovery (only frames whose salts and running checksum hold, up
// to the last committed one), and the image is opened as an in-memory database.
#include "engine/prefs/connection.hpp"

#include <filesystem>
#include <string>

namespace engine::prefs {

// Every value stored in `file` and its WAL; the failure when they cannot be read.
Status readInMemory(const std::filesystem::path& file, Values& values);

// The database image of `main` with the committed transactions of `wal` applied; `wal` may be empty
// or not a WAL at all, which leaves the image as it is.
std::string applyWal(std::string main, const std::string& wal);

} // namespace engine::prefs
