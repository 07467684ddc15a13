// Opening a store, and what happens when the file cannot be used.
#include "engine/log/log.hpp"
#include "engine/prefs/connection.hpp"
#include "engine/prefs/damaged_file.hpp"
#include "engine/prefs/store.hpp"

#include <cstdlib>
#include <system_error>

namespace engine::prefs {
namespace {

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Failures of the surroundings rather than of the file: moving the file aside would not help, and
// would take the player's progress away from a file that may be fine (or in use by another process).
bool isFailureOfSurroundings(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

// A store that is readable but may not be written (a write-protected file, a folder where SQLite cannot
// create its companions) still holds the player's progress: leave it where it is.
bool isWriteProtection(int code, const std::filesystem::path& file) {
    std::error_code error;
    return (code & 0xff) == SQLITE_READONLY ||
           ((code & 0xff) == SQLITE_CANTOPEN && std::filesystem::is_regular_file(file, error));
}

const char* const inMemoryForThisRun = "; keeping preferences in memory for this run.";

} // namespace

Store Store::inMemory() {
    Status status;
    std::unique_ptr<Connection> connection = Connection::openInMemory(status);
    if (!connection) {
        // Only an exhausted memory stops SQLite from opening an in-memory database.
        log::error("Could not create an in-memory preference store (" + status.message + ").");
        std::abort();
    }
    return Store(std::move(connection), {});
}

Store Store::openFile(const std::filesystem::path& file) {
    if (file.empty()) {
        log::warning(std::string("No preferences file given") + inMemoryForThisRun);
        return inMemory();
    }
    const std::filesystem::path directory = file.parent_path();
    if (!directory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) {
            log::warning("Preferences file " + quoted(file) +
                         " cannot be used (could not create the directory " + quoted(directory) + ": " +
                         error.message() + ")" + inMemoryForThisRun);
            return inMemory();
        }
    }

    Status status;
    if (std::unique_ptr<Connection> connection = Connection::openFile(file, status)) {
        return Store(std::move(connection), file);
    }
    if (isFailureOfSurroundings(status.code) || isWriteProtection(status.code, file) || !somethingAt(file)) {
        log::warning("Preferences file " + quoted(file) + " cannot be used (" + status.message + ")" +
                     inMemoryForThisRun);
        return inMemory();
    }

    const MovedAside moved = moveAside(file, std::chrono::system_clock::now());
    const std::string unreadable =
        "Preferences file " + quoted(file) + " is unreadable (" + status.message + ")";
    if (!moved.ok()) {
        const std::string how =
            moved.path.empty() ? " and " : "; moved it to " + quoted(moved.path) + " but ";
        log::warning(unreadable + how + moved.failure + inMemoryForThisRun);
        return inMemory();
    }
    Status fresh;
    if (std::unique_ptr<Connection> connection = Connection::openFile(file, fresh)) {
        log::warning(unreadable + "; moved it to " + quoted(moved.path) + " and started a fresh store.");
        return Store(std::move(connection), file);
    }
    log::warning(unreadable + "; moved it to " + quoted(moved.path) +
                 " but could not create a fresh store (" + fresh.message + ")" + inMemoryForThisRun);
    return inMemory();
}

} // namespace engine::prefs
