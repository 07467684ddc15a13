#pragma once
// Writing the files the game makes on request (screenshots, recordings, bug reports) without harming
// anything already on the disk. A file is written under a fresh temporary name in its folder (created
// exclusively, never through a link) and renamed into place, so whatever lies at the target is replaced
// whole or left alone: never written through, never truncated. A target that exists and is not a
// regular file (a device, a FIFO, a directory, a symbolic link) is refused, and so is any of the files
// the game keeps for itself while a GuardedFiles scope names them (its store, the store's companions,
// its lock file), compared by device and inode when both exist and by canonical path otherwise.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// Names files no write of this helper may replace while the scope lives. Scopes nest. Main thread only.
class GuardedFiles {
public:
    explicit GuardedFiles(std::vector<std::filesystem::path> files);
    GuardedFiles(const GuardedFiles&) = delete;
    GuardedFiles& operator=(const GuardedFiles&) = delete;
    ~GuardedFiles();

    const std::vector<std::filesystem::path>& files() const { return files_; }

private:
    std::vector<std::filesystem::path> files_;
};

// Why `target` must not be written ("it is a device", "it is the game's own file …"); empty when it may.
std::string refusalToReplace(const std::filesystem::path& target);

// A hidden name in the target's folder that nobody can guess (".<name>.<16 random hex digits>"); the caller
// creates it with O_EXCL and O_NOFOLLOW, and tries another when it is taken.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& target);

// Writes `bytes` to `target`, fsync'd before the rename: the file is complete or absent. Its folder must
// exist. False, with "cannot write <target>: <reason>" in `error`, when it is refused or fails.
bool writeFileSafely(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// A file written as the program runs (a recording), so that a crash leaves everything up to it: it is
// created under a temporary name, renamed into place at once, then appended to.
class GrowingFile {
public:
    // The open file, or nullopt with the reason in `error` (as writeFileSafely).
    static std::optional<GrowingFile> create(const std::filesystem::path& target, std::string& error);

    GrowingFile(GrowingFile&& other) noexcept;
    GrowingFile& operator=(GrowingFile&& other) noexcept;
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;
    ~GrowingFile();

    // Appends all of `bytes`. False, with the reason, when the disk refuses them.
    bool append(std::string_view bytes, std::string& error);
    // Flushes to the disk and closes; false, with the reason, when that fails.
    bool close(std::string& error);

private:
    GrowingFile(int descriptor, std::filesystem::path path);

    int descriptor_ = -1;
    std::filesystem::path path_;
};

} // namespace engine::platform
