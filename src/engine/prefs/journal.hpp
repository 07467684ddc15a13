#pragma once
// How the store's file keeps what is committed, chosen for the platform.
// Desktop (journal.cpp): the WAL journal; with synchronous=NORMAL a commit survives a crash of the game.
// Browser (journal_web.cpp): files live in memory until the page copies the save folder into IndexedDB.
// WAL needs shared memory that the browser's file system lacks, so a rollback journal in exclusive
// locking mode; after each commit the page copies the folder in one IndexedDB transaction, so what the
// browser keeps is the state before a commit or after it, never a mix.
#include "engine/prefs/connection.hpp"

namespace engine::prefs {

// Switches `database` to the journal; a failure is one of the surroundings (SQLITE_IOERR), not damage.
Status useJournal(sqlite3* database);

// Called after each commit that reached the file.
void committed();

} // namespace engine::prefs
