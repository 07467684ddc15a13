#pragma once
// Small file helpers for the reliability tests.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace reliability {

// The whole content of a file; empty when it cannot be read.
std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Bytes from a fixed-seed generator: the same seed gives the same bytes on every run.
std::string randomBytes(std::size_t count, unsigned seed);

// Every file below a directory, by its path relative to it, with its content. Directories appear as
// entries ending in '/' with empty content, so an empty directory is seen too.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshotOf(const std::filesystem::path& directory);

// SQLite's verdict on a database file: "ok" or what is wrong.
std::string integrityOf(const std::filesystem::path& file);
// Every committed key of the store; its value when it is stored as an integer, nullopt for any other
// type. Empty when the file is missing or cannot be read.
std::map<std::string, std::optional<long long>> committedValues(const std::filesystem::path& file);

// The integer that another process last committed under `key` in a preference store, read without
// disturbing that process; nullopt when the file or the key is not there (yet).
std::optional<int> committedInt(const std::filesystem::path& file, const std::string& key);

} // namespace reliability
