#pragma once
// Keeps a store file that cannot be used: it is renamed next to itself, together with its SQLite
// companions ("-wal", "-shm", "-journal"), so nothing is ever deleted and a fresh store can take its place.
#include <chrono>
#include <filesystem>
#include <string>

namespace engine::prefs {

struct MovedAside {
    std::filesystem::path path; // where the file went; empty when it could not be moved
    std::string failure;        // what could not be moved and why; empty on success
    bool ok() const { return failure.empty(); }
};

// Whether anything (a file, a directory, a dangling link) is at `path`.
bool somethingAt(const std::filesystem::path& path);

// The name a damaged file is given: "<file>.damaged-<UTC date>-<time>", e.g.
// "prefs.db.damaged-20250131-174502", with "-2", "-3", ... appended while that name, or one of its
// companions' names, is taken.
std::filesystem::path damagedName(const std::filesystem::path& file,
                                  std::chrono::system_clock::time_point now);

// Moves `file` (a file or a directory) and any companions to damagedName(file, now).
MovedAside moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

} // namespace engine::prefs
