#include "engine/prefs/save_problem.hpp"

#include <cerrno>

namespace engine::prefs {

std::string saveProblemOf(const Status& status) {
    // SQLite reports a full disk met while it sizes its shared memory or journal as an I/O error.
    const bool noRoom = status.systemError == ENOSPC || status.systemError == EDQUOT;
    if ((status.code & 0xff) == SQLITE_IOERR && noRoom) {
        return "the disk is full";
    }
    switch (status.code & 0xff) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
        return "the save file is read-only";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "the save folder cannot be written";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program is using the save file";
    case SQLITE_IOERR:
        return "the disk reported an error";
    default:
        return "the save file cannot be written (" + status.message + ")";
    }
}

} // namespace engine::prefs
