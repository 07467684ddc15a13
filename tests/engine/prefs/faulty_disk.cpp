/*
 * Wraps each file that SQLite opens in a record whose method table points at the functions here,
 * which pass the call to the real VFS's file. Writes and syncs go through a counter that can end
 * the process, and writes can be refused first. SQLite calls back through plain function pointers,
 * so the settings are file-level variables, reset by each FaultyDisk constructor. The constructor
 * registers the wrapper as the default and the destructor gives that place back.
 */
#include "engine/prefs/faulty_disk.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace engine::prefs::testing {
namespace {

sqlite3_vfs* realVfs = nullptr;
bool diskFull = false;
int writes = 0;
int killAt = 0; // 0: never

// Counts a write or sync, and ends the process at the chosen one.
void countWrite() {
    // The count goes up before the comparison, and callers count before forwarding. With killAt at
    // 3, writes 1 and 2 reach the real file and the third is never handed on.
    ++writes;
    if (killAt != 0 && writes == killAt) {
        // _Exit runs no destructors or exit handlers, so SQLite gets no chance to roll back or
        // close, as in a real kill.
        std::_Exit(FaultyDisk::kKilledAtWrite);
    }
}

// Our file record, followed in the same allocation by the real VFS's file record.
struct FaultyFile {
    // `base` has to stay first: SQLite knows the record as a sqlite3_file pointer, and real()
    // casts that pointer back to FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

int fileClose(sqlite3_file* file) {
    return real(file)->pMethods->xClose(real(file));
}
int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // The refusal comes before the count, so refused writes are not counted and cannot trigger the
    // kill. Syncs and truncations still go through while the disk is full.
    if (diskFull) {
        return SQLITE_FULL;
    }
    countWrite();
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return real(file)->pMethods->xTruncate(real(file), size);
}
int fileSync(sqlite3_file* file, int flags) {
    countWrite();
    return real(file)->pMethods->xSync(real(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return real(file)->pMethods->xFileSize(real(file), size);
}
int fileLock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xLock(real(file), level);
}
int fileUnlock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xUnlock(real(file), level);
}
int fileCheckReservedLock(sqlite3_file* file, int* result) {
    return real(file)->pMethods->xCheckReservedLock(real(file), result);
}
int fileControl(sqlite3_file* file, int op, void* argument) {
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}
int fileSectorSize(sqlite3_file* file) {
    return real(file)->pMethods->xSectorSize(real(file));
}
int fileDeviceCharacteristics(sqlite3_file* file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, memory);
}
int fileShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}
void fileShmBarrier(sqlite3_file* file) {
    real(file)->pMethods->xShmBarrier(real(file));
}
int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}
int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return real(file)->pMethods->xFetch(real(file), offset, amount, pointer);
}
int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return real(file)->pMethods->xUnfetch(real(file), offset, pointer);
}

// The entries are positional and must keep the order of sqlite3_io_methods. Version 3 tells SQLite
// that the shared-memory and fetch methods are present, so the real file's table has to provide
// them too: the forwarders call them unchecked.
const sqlite3_io_methods faultyMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // The real record starts right after ours, in the extra room that szOsFile asked SQLite to
    // allocate.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    const int code = realVfs->xOpen(realVfs, name, faulty->real, flags, outFlags);
    // SQLite calls xClose after an open, even a failed one, whenever pMethods is set. Copying the
    // real file's null or non-null state means close is forwarded exactly when the real file needs
    // it.
    faulty->base.pMethods = faulty->real->pMethods != nullptr ? &faultyMethods : nullptr;
    return code;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return realVfs->xDelete(realVfs, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    return realVfs->xAccess(realVfs, name, flags, result);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) {
    return realVfs->xDlOpen(realVfs, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* message) {
    realVfs->xDlError(realVfs, size, message);
}
void (*vfsDlSym(sqlite3_vfs*, void* library, const char* symbol))() {
    return realVfs->xDlSym(realVfs, library, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* library) {
    realVfs->xDlClose(realVfs, library);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds) {
    return realVfs->xSleep(realVfs, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* now) {
    return realVfs->xCurrentTime(realVfs, now);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
    return realVfs->xGetLastError(realVfs, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return realVfs->xCurrentTimeInt64(realVfs, now);
}

} // namespace

FaultyDisk::FaultyDisk() : vfs_{} {
    // The lookup must come before the registration below; afterwards the default would be this
    // object, and each call would forward to itself.
    realVfs = sqlite3_vfs_find(nullptr);
    diskFull = false;
    writes = 0;
    killAt = 0;
    // Version 2 includes xCurrentTimeInt64 but not the system-call methods of version 3, which are
    // left null.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each file, enough for our record and the real one
    // behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
    vfs_.mxPathname = realVfs->mxPathname;
    vfs_.zName = "prefs-test-faulty-disk";
    vfs_.xOpen = vfsOpen;
    vfs_.xDelete = vfsDelete;
    vfs_.xAccess = vfsAccess;
    vfs_.xFullPathname = vfsFullPathname;
    vfs_.xDlOpen = vfsDlOpen;
    vfs_.xDlError = vfsDlError;
    vfs_.xDlSym = vfsDlSym;
    vfs_.xDlClose = vfsDlClose;
    vfs_.xRandomness = vfsRandomness;
    vfs_.xSleep = vfsSleep;
    vfs_.xCurrentTime = vfsCurrentTime;
    vfs_.xGetLastError = vfsGetLastError;
    vfs_.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
}

FaultyDisk::~FaultyDisk() {
    // Stores opened through this VFS must be closed by now, since their connections keep a pointer
    // to vfs_.
    sqlite3_vfs_unregister(&vfs_);
    // Registering a VFS that is already known just makes it the default again.
    sqlite3_vfs_register(realVfs, 1);
    diskFull = false;
}

void FaultyDisk::setFull(bool full) {
    diskFull = full;
}

void FaultyDisk::killAtWrite(int count) {
    // Counting restarts here, so killAtWrite(1) ends the process at the very next write or sync,
    // and killAtWrite(0) just counts from zero without a kill.
    writes = 0;
    killAt = count;
}

int FaultyDisk::writesSoFar() const {
    return writes;
}

} // namespace engine::prefs::testing
