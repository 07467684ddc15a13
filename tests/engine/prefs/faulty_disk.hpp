#pragma once
// A SQLite VFS that hands everything to the default VFS but can fail every write as a full disk would.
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

private:
    sqlite3_vfs vfs_;
};

} // namespace engine::prefs::testing
