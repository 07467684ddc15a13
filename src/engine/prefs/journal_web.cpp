#include "engine/platform/web_page.hpp"
#include "engine/prefs/journal.hpp"

#include <string>

namespace engine::prefs {

Status useJournal(sqlite3* database) {
    std::string locking;
    if (Status status = queryText(database, "PRAGMA locking_mode=EXCLUSIVE", locking); !status.ok()) {
        return status;
    }
    std::string mode;
    if (Status status = queryText(database, "PRAGMA journal_mode=DELETE", mode); !status.ok()) {
        return status;
    }
    if (mode != "delete") {
        return {SQLITE_IOERR, "the rollback journal is not available here (journal mode stays " + mode + ")"};
    }
    // The files are in memory: what lasts is the copy in IndexedDB, taken between commits, so waiting
    // for a file to reach a disk would buy nothing.
    std::string synchronous;
    return queryText(database, "PRAGMA synchronous=OFF", synchronous);
}

void committed() {
    platform::web::persistSave();
}

} // namespace engine::prefs
