// Opening a store, and what happens when the file cannot be used.
#include "engine/log/log.hpp"
#include "engine/prefs/connection.hpp"
#include "engine/prefs/damaged_file.hpp"
#include "engine/prefs/memory_image.hpp"
#include "engine/prefs/private_copy.hpp"
#include "engine/prefs/save_problem.hpp"
#include "engine/prefs/store.hpp"

#include <cerrno>
#include <system_error>
#include <unistd.h>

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

// What to tell the player; a write-protected folder makes SQLite speak of a read-only database, and a
// file without read permission of one it cannot open.
std::string problemOf(const Status& status, const std::filesystem::path& file) {
    if (::access(file.c_str(), R_OK) != 0 && errno == EACCES) {
        return "the save file cannot be read";
    }
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(directory.c_str(), W_OK) != 0 && errno != ENOENT) {
        return "the save folder cannot be written";
    }
    return saveProblemOf(status);
}

const char* const inMemoryForThisRun = "; keeping preferences in memory for this run.";

} // namespace

Store Store::openReadOnly(const std::filesystem::path& file, const std::string& why, std::string problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        log::warning("Preferences file " + quoted(file) + " cannot be used (" + why + ")" +
                     inMemoryForThisRun);
        return Store(nullptr, file, {}, std::move(problem));
    }
    Values values;
    std::string how;
    if (const Status copied = readPrivateCopy(file, values); !copied.ok()) {
        // No room for a copy (no temporary space, a file-size limit): read it into memory instead.
        if (const Status read = readInMemory(file, values); !read.ok()) {
            log::warning("Preferences file " + quoted(file) + " cannot be used (" + why + ") nor read (" +
                         copied.message + "; " + read.message + ")" + inMemoryForThisRun);
            return Store(nullptr, file, {}, std::move(problem));
        }
        how = " (read into memory: " + copied.message + ")";
    }
    log::warning("Preferences file " + quoted(file) + " cannot be written (" + why +
                 "); showing the progress stored in it" + how + " and keeping this run's changes in memory.");
    return Store(nullptr, file, std::move(values), std::move(problem));
}

Store Store::overConnection(std::unique_ptr<Connection> connection, const std::filesystem::path& file) {
    Values values;
    if (const Status read = connection->readAll(values); !read.ok()) {
        connection.reset();
        return openReadOnly(file, read.message, saveProblemOf(read));
    }
    return Store(std::move(connection), file, std::move(values), {});
}

Store Store::openFile(const std::filesystem::path& file) {
    if (file.empty()) {
        log::warning(std::string("No preferences file given") + inMemoryForThisRun);
        return Store(nullptr, {}, {}, "no save file was given");
    }
    const std::filesystem::path directory = file.parent_path();
    if (!directory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) {
            log::warning("Preferences file " + quoted(file) +
                         " cannot be used (could not create the directory " + quoted(directory) + ": " +
                         error.message() + ")" + inMemoryForThisRun);
            return Store(nullptr, file, {}, "the save folder cannot be created");
        }
    }

    Status status;
    if (std::unique_ptr<Connection> connection = Connection::openFile(file, status)) {
        return overConnection(std::move(connection), file);
    }
    if (isFailureOfSurroundings(status.code) || isWriteProtection(status.code, file) || !somethingAt(file)) {
        return openReadOnly(file, status.message, problemOf(status, file));
    }

    const MovedAside moved = moveAside(file, std::chrono::system_clock::now());
    const std::string unreadable =
        "Preferences file " + quoted(file) + " is unreadable (" + status.message + ")";
    if (!moved.ok()) {
        const std::string how =
            moved.path.empty() ? " and " : "; moved it to " + quoted(moved.path) + " but ";
        log::warning(unreadable + how + moved.failure + inMemoryForThisRun);
        return Store(nullptr, file, {}, "the save file is damaged and cannot be replaced");
    }
    Status fresh;
    if (std::unique_ptr<Connection> connection = Connection::openFile(file, fresh)) {
        log::warning(unreadable + "; moved it to " + quoted(moved.path) + " and started a fresh store.");
        Store store = overConnection(std::move(connection), file);
        store.setAside(moved.path);
        return store;
    }
    log::warning(unreadable + "; moved it to " + quoted(moved.path) +
                 " but could not create a fresh store (" + fresh.message + ")" + inMemoryForThisRun);
    Store store(nullptr, file, {}, saveProblemOf(fresh));
    store.setAside(moved.path);
    return store;
}

} // namespace engine::prefs
