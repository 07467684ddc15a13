/*
 * Sets an unusable store file aside by renaming it, with its SQLite companions, to a free
 * time-stamped name in the same folder. moveAside gets the target from damagedName, which tries
 * names until nameTaken finds one free, then renames the main file first and the companions after
 * it. File errors come back as text in MovedAside.
 */
#include "engine/prefs/damaged_file.hpp"

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace engine::prefs {
namespace {

// A stale WAL left next to a fresh store would be replayed into it, so companions move too.
constexpr std::array<std::string_view, 3> companionSuffixes = {"-wal", "-shm", "-journal"};

// += appends to the name itself, where / would start a child path: "prefs.db" and "-wal" give
// "prefs.db-wal".
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool nameTaken(const std::filesystem::path& candidate) {
    if (somethingAt(candidate)) {
        return true;
    }
    for (std::string_view suffix : companionSuffixes) {
        if (somethingAt(withSuffix(candidate, suffix))) {
            return true;
        }
    }
    return false;
}

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return std::string(text, length);
}

} // namespace

bool somethingAt(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status does not follow a link, so a dangling link still counts as occupying the
    // name.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path damagedName(const std::filesystem::path& file,
                                  std::chrono::system_clock::time_point now) {
    const std::filesystem::path base = withSuffix(file, ".damaged-" + utcStamp(now));
    std::filesystem::path candidate = base;
    for (int copy = 2; nameTaken(candidate); ++copy) {
        // The number goes on `base`, not on the last candidate, so a third try ends in "-3" and
        // not in "-2-3".
        candidate = withSuffix(base, "-" + std::to_string(copy));
    }
    return candidate;
}

MovedAside moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    const std::filesystem::path target = damagedName(file, now);
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) {
        return {{}, "could not rename it to \"" + target.string() + "\": " + error.message()};
    }
    for (std::string_view suffix : companionSuffixes) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        if (!somethingAt(companion)) {
            continue;
        }
        std::filesystem::rename(companion, withSuffix(target, suffix), error);
        if (error) {
            // The main file has already moved by now, so `path` is filled although ok() is false.
            return {target, "could not move \"" + companion.string() + "\" aside: " + error.message()};
        }
    }
    return {target, {}};
}

} // namespace engine::prefs
