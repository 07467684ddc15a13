#pragma once
// A SQLite VFS that hands everything to the default VFS but can fail every write as a full disk would,
// or end the process at a chosen write as a kill would.
// While it lives it is the default VFS, so stores opened meanwhile use it. One at a time.
#include <sqlite3.h>

namespace engine::prefs::testing {

class FaultyDisk {
public:
    FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;
    ~FaultyDisk();

    // While full, every file write gives SQLITE_FULL.
    void setFull(bool full);
    // Ends the process at once (exit code kKilledAtWrite) when it is about to make its `count`-th write
    // or sync from now on, counting from 1. The file system keeps what was written before.
    void killAtWrite(int count);
    // Writes and syncs made since the last killAtWrite (or since the disk was set up).
    int writesSoFar() const;

    static constexpr int kKilledAtWrite = 77;

private:
    sqlite3_vfs vfs_;
};

} // namespace engine::prefs::testing
