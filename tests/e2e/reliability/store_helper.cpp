// A second process on a preference store, for the reliability tests. Runs until it is killed.
//
//   reliability_store_helper write <prefs file>
// Writes saved progress through Data as fast as it can and reports each value on stdout once the write
// that stored it has returned. The crash test kills it at random moments. Reports, one line each:
//   open <coins>       the store is open and holds this coin balance
//   coins <n>          Data::Coins(n) returned
//   weapons <n>        totalWeapons[n % 5] and totalLevel[n % 5] were set to n and SaveData() returned
//   checkpoint         the store's checkpoint returned (the engine runs one at each scene load)
// Each value n is one more than the last, starting after the stored balance, so a later value never
// reads as an earlier one.
//
//   reliability_store_helper lock <prefs file>
// Holds SQLite's exclusive lock on the store, as another copy of the game or a backup tool might, and
// reports "locked" once it has it.
#include "engine/prefs/active_store.hpp"
#include "game/data.hpp"

#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// One write(2) per line: a line is in the pipe whole or not at all when the process dies.
void report(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _exit(3);
    }
}

constexpr int kCheckpointEvery = 8;
constexpr int kLastValue = 1 << 30;

int writeProgress(const char* file) {
    engine::prefs::Store store = engine::prefs::Store::openFile(file);
    if (!store.persistent()) {
        return 4;
    }
    engine::prefs::ActiveStoreScope scope(store);
    Data::LoadData();
    const int start = Data::Coins();
    report("open " + std::to_string(start));
    for (int n = start + 1; n < kLastValue; ++n) {
        Data::Coins(n);
        report("coins " + std::to_string(n));
        Data::totalWeapons[n % Data::kArraySize] = n;
        Data::totalLevel[n % Data::kArraySize] = n;
        Data::SaveData();
        report("weapons " + std::to_string(n));
        if (n % kCheckpointEvery == 0) {
            store.checkpoint();
            report("checkpoint");
        }
    }
    return 0;
}

int holdLock(const char* file) {
    sqlite3* database = nullptr;
    if (sqlite3_open(file, &database) != SQLITE_OK) {
        return 4;
    }
    // In WAL mode the exclusive lock comes with the first read, not with BEGIN.
    if (sqlite3_exec(database,
                     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM preferences",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return 4;
    }
    report("locked");
    for (;;) {
        ::pause();
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command == "write") {
        return writeProgress(argv[2]);
    }
    if (command == "lock") {
        return holdLock(argv[2]);
    }
    std::fprintf(stderr, "usage: %s write|lock <prefs file>\n", argv[0]);
    return 2;
}
