#include "engine/prefs/journal.hpp"

#include <string>

namespace engine::prefs {

Status useJournal(sqlite3* database) {
    std::string mode;
    if (Status status = queryText(database, "PRAGMA journal_mode=WAL", mode); !status.ok()) {
        return status;
    }
    if (mode != "wal") {
        // Not damage: the file system cannot give the shared memory WAL needs (or has no room for it).
        return {SQLITE_IOERR, "the WAL journal is not available here (journal mode stays " + mode + ")",
                sqlite3_system_errno(database)};
    }
    return {};
}

// The WAL holds the commit already.
void committed() {}

} // namespace engine::prefs
