/*
 * Lets one process at a time own a save folder, by holding flock locks on both the folder and a
 * lock file inside it. acquire() locks the folder first, then the file through takeFile(), and
 * gives up the folder if the file cannot be had. The returned object owns both descriptors, and
 * the locks last as long as these stay open. The id written in the file only tells a loser who the
 * holder is; the locks alone decide. check() notices when the file at the path is no longer the
 * locked one and takes the new one.
 */
#include "engine/platform/instance_lock.hpp"

#include "engine/log/log.hpp"
#include "engine/platform/safe_file_write.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockFileUnusable = "the lock file in the save folder is unusable";

// The id the file names, when that process runs; a holder that died (or had not written its id
// yet) gives "".
std::string liveProcessId(int descriptor) {
    std::array<char, 32> text{};
    const ssize_t size = ::pread(descriptor, text.data(), text.size() - 1, 0);
    // A failed read gives -1 and is treated as an empty file.
    std::string id(text.data(), size > 0 ? static_cast<std::size_t>(size) : 0);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) {
        id.pop_back();
    }
    // Digits only, and at most nine: 999999999 still fits a 32-bit pid_t, and stol cannot throw.
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) {
        return {};
    }
    const pid_t pid = static_cast<pid_t>(std::stol(id));
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
    // belongs to another user. Zero is ruled out first because kill() would take it as the
    // caller's own process group.
    const bool runs = pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
    return runs ? id : std::string();
}

// Reads the id without trying to lock the file; a missing file or a symbolic link gives "".
std::string holderOf(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    std::string id = liveProcessId(descriptor);
    ::close(descriptor);
    return id;
}

// Device and inode together identify a file, so a new file under the same name does not match.
// lstat keeps a symbolic link to the held file from matching, and a missing path gives false.
bool isFileAtPath(int descriptor, const fs::path& path) {
    struct stat held {};
    struct stat atPath {};
    return ::fstat(descriptor, &held) == 0 && ::lstat(path.c_str(), &atPath) == 0 &&
           held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino;
}

// Also true for a symbolic link whose target is missing, which plain stat would report as absent.
bool somethingAt(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// A symbolic link to a directory does not count, so replaceUnusable() replaces the link itself and
// leaves its target alone.
bool isDirectory(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string folderProblem(int error) {
    // A used-up quota (EDQUOT) is reported like a full disk.
    return error == ENOSPC || error == EDQUOT ? "the disk is full" : "the save folder cannot be written";
}

// Puts a fresh empty file in place of one that cannot be opened. A directory in the way may hold
// somebody's files: it is moved aside, never deleted.
bool replaceUnusable(const fs::path& file, std::string& error) {
    if (isDirectory(file)) {
        fs::path aside;
        // Takes the first free name: with ".unusable-1" present, the directory becomes
        // ".unusable-2". The empty path makes the loop run at least once.
        for (int copy = 1; aside.empty() || somethingAt(aside); ++copy) {
            aside = file.string() + ".unusable-" + std::to_string(copy);
        }
        if (::rename(file.c_str(), aside.c_str()) != 0) {
            error = std::strerror(errno);
            return false;
        }
        log::warning("Lock file " + file.string() + " was a directory; moved it to " + aside.string() + ".");
    }
    // Made beside the target so that the rename stays within one file system and swaps the file in
    // a single step. This needs write access to the folder, not to the old file.
    const fs::path fresh = temporaryNameBeside(file);
    const int descriptor = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(descriptor);
    if (::rename(fresh.c_str(), file.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(fresh.c_str());
        return false;
    }
    return true;
}

// The descriptor is valid only with Acquired. The detail holds the holder's id for HeldElsewhere
// and the technical reason for Unavailable; the problem is the short text that goes with
// Unavailable.
struct TakenFile {
    int descriptor = -1;
    InstanceLock::Outcome outcome = InstanceLock::Outcome::Unavailable;
    std::string detail;
    std::string problem;
};

TakenFile unavailable(std::string detail, std::string problem) {
    return {-1, InstanceLock::Outcome::Unavailable, std::move(detail), std::move(problem)};
}

// Locks the file at `file`, making it when missing and replacing it when unusable, and writes this
// process's id into it. A loser reads the id only after failing to lock, and only a live one counts.
TakenFile takeFile(const fs::path& file) {
    // One replacement per call: if the new file cannot be opened either, another would not help.
    bool replaced = false;
    // Bounds the tries, as both a replacement and a file swapped under us start over.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // No O_TRUNC: a second instance must not change the file the first one holds.
        const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor < 0) {
            // Saved at once, because the calls below may change errno.
            const int error = errno;
            const std::string why = "cannot open " + file.string() + ": " + std::strerror(error);
            // Nothing at the path means the file could not be created, so the folder or the disk
            // is to blame, not the lock file.
            if (!somethingAt(file)) {
                return unavailable(why, folderProblem(error));
            }
            // Renaming a new file into place needs write and search permission on the folder.
            if (replaced || ::access(file.parent_path().c_str(), W_OK | X_OK) != 0) {
                return unavailable(why, kLockFileUnusable);
            }
            std::string failure;
            if (!replaceUnusable(file, failure)) {
                return unavailable(why + "; cannot replace it: " + failure, kLockFileUnusable);
            }
            log::warning("Lock file " + file.string() + " could not be opened (" + std::strerror(error) +
                         "); replaced it with a new one.");
            replaced = true;
            continue;
        }
        // Does not wait: a lock held elsewhere fails at once with EWOULDBLOCK.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            TakenFile taken;
            if (error == EWOULDBLOCK) {
                // The id is read through this descriptor, so it must happen before the close.
                taken = {-1, InstanceLock::Outcome::HeldElsewhere, liveProcessId(descriptor), {}};
            } else {
                taken = unavailable("cannot lock " + file.string() + ": " + std::strerror(error),
                                    kLockFileUnusable);
            }
            ::close(descriptor);
            return taken;
        }
        // Deleted or replaced between the open and the lock: the lock would guard nothing.
        if (!isFileAtPath(descriptor, file)) {
            ::close(descriptor);
            continue;
        }
        // A full disk leaves the file empty, which a loser reads as no id.
        const std::string id = std::to_string(::getpid()) + "\n";
        // Emptied first so that no longer id shows through: "99" written over "12345" would leave
        // "99", a line break and "45". Only the lock's holder gets here, and a failed write does
        // not cost it the lock.
        if (::ftruncate(descriptor, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, id.data(), id.size(), 0);
        }
        // The descriptor stays open on purpose: closing it would release the lock.
        return {descriptor, InstanceLock::Outcome::Acquired, {}, {}};
    }
    return unavailable("the lock file " + file.string() + " keeps being replaced",
                       "another program keeps replacing the lock file in the save folder");
}

} // namespace

InstanceLock InstanceLock::acquire(const fs::path& directory) {
    const fs::path file = directory / kFileName;
    // The folder's lock does not depend on the lock file: while it is held, a second instance
    // stops here even if that file was deleted or replaced.
    const int folder = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return InstanceLock(file, -1, -1, Outcome::Unavailable,
                            "cannot open " + directory.string() + ": " + std::strerror(errno),
                            "the save folder cannot be used");
    }
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(folder);
        if (error == EWOULDBLOCK) {
            // The detail is the holder's id, or "" when the file names no running process.
            return InstanceLock(file, -1, -1, Outcome::HeldElsewhere, holderOf(file), {});
        }
        return InstanceLock(file, -1, -1, Outcome::Unavailable,
                            "cannot lock " + directory.string() + ": " + std::strerror(error),
                            "the save folder cannot be locked");
    }
    TakenFile taken = takeFile(file);
    if (taken.outcome != Outcome::Acquired) {
        ::close(folder);
        return InstanceLock(file, -1, -1, taken.outcome, std::move(taken.detail), std::move(taken.problem));
    }
    return InstanceLock(file, folder, taken.descriptor, Outcome::Acquired, {}, {});
}

// Restores the file's lock after the file was deleted or replaced. The folder's lock is not
// touched. An object that never acquired the locks also gives Held, having nothing to restore.
InstanceLock::Check InstanceLock::check() {
    if (outcome_ != Outcome::Acquired || isFileAtPath(descriptor_, file_)) {
        return Check::Held;
    }
    TakenFile taken = takeFile(file_);
    switch (taken.outcome) {
    // The new descriptor is stored before the old one is closed, so descriptor_ always names an
    // open, locked file.
    case Outcome::Acquired:
        ::close(std::exchange(descriptor_, taken.descriptor));
        return Check::Retaken;
    case Outcome::HeldElsewhere:
        // Only the detail changes. The outcome stays Acquired and the old descriptor stays open,
        // so the next check() tries again.
        detail_ = std::move(taken.detail);
        return Check::HeldElsewhere;
    case Outcome::Unavailable:
        break;
    }
    return Check::NotRestored;
}

InstanceLock::InstanceLock(fs::path file, int directory, int descriptor, Outcome outcome, std::string detail,
                           std::string problem)
    : file_(std::move(file)), directory_(directory), descriptor_(descriptor), outcome_(outcome),
      detail_(std::move(detail)), problem_(std::move(problem)) {}

// The source is left with -1 for both descriptors, so its destructor closes nothing and the locks
// have one owner.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : file_(std::move(other.file_)), directory_(std::exchange(other.directory_, -1)),
      descriptor_(std::exchange(other.descriptor_, -1)), outcome_(other.outcome_),
      detail_(std::move(other.detail_)), problem_(std::move(other.problem_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    // Assigning to itself would otherwise close its own descriptors and lose the locks.
    if (this != &other) {
        // Locks held so far are released before the other object's are taken over.
        for (const int held : {directory_, descriptor_}) {
            if (held >= 0) {
                ::close(held);
            }
        }
        file_ = std::move(other.file_);
        directory_ = std::exchange(other.directory_, -1);
        descriptor_ = std::exchange(other.descriptor_, -1);
        outcome_ = other.outcome_;
        detail_ = std::move(other.detail_);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    // Closing the last descriptors releases the locks; the file stays for the next run.
    for (const int held : {directory_, descriptor_}) {
        // -1 marks a descriptor never opened or moved away.
        if (held >= 0) {
            ::close(held);
        }
    }
}

} // namespace engine::platform
