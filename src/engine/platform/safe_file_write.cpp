/*
 * Replaces files whole by writing a hidden temporary file beside the target and renaming it over
 * the target. Both writeFileSafely() and GrowingFile::create() ask refusalToReplace(), make the
 * temporary and call moveIntoPlace(), which asks again just before the rename. The first writes
 * and syncs its bytes before the rename; the second renames an empty file and appends afterwards
 * through the same descriptor, which follows the file and not its name. Live GuardedFiles scopes
 * register in one process-wide list that refusalToReplace() walks without a lock.
 */
#include "engine/platform/safe_file_write.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

// Holds bare pointers to the live scopes, so a scope must keep its address and remove itself when
// it ends.
std::vector<const GuardedFiles*>& guardedScopes() {
    static std::vector<const GuardedFiles*> scopes;
    return scopes;
}

std::string kindRefused(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "it is a symbolic link";
    }
    if (S_ISDIR(mode)) {
        return "it is a directory";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket";
    }
    return S_ISREG(mode) ? "" : "it is not a regular file";
}

// A match of device and inode also catches a hard link or another spelling of the path. When
// either file is missing there is no inode to compare, so the resolved paths are compared, which
// covers a guarded file that does not exist yet.
bool sameFile(const fs::path& target, const struct stat* targetStatus, const fs::path& guarded) {
    struct stat guardedStatus {};
    if (targetStatus != nullptr && ::stat(guarded.c_str(), &guardedStatus) == 0) {
        return targetStatus->st_dev == guardedStatus.st_dev && targetStatus->st_ino == guardedStatus.st_ino;
    }
    std::error_code error;
    const fs::path a = fs::weakly_canonical(fs::absolute(target, error), error);
    const fs::path b = fs::weakly_canonical(fs::absolute(guarded, error), error);
    return !error && a == b;
}

std::string failure(const fs::path& target, const std::string& reason) {
    return "cannot write " + target.string() + ": " + reason;
}

fs::path folderOf(const fs::path& target) {
    // A bare name such as "shot.png" has an empty parent, which open() would reject, so the
    // current folder stands in.
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// A name nobody can guess beside the target, created by this call alone and never through a link.
int createTemporary(const fs::path& target, fs::path& temporary, std::string& error) {
    for (int attempt = 0; attempt < 32; ++attempt) {
        temporary = temporaryNameBeside(target);
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor >= 0) {
            return descriptor;
        }
        // Only a name already taken is worth another try; a missing folder or denied access would
        // fail the same way again.
        if (errno != EEXIST) {
            break;
        }
    }
    error = failure(target, std::strerror(errno));
    return -1;
}

// write() may take only a part: of 10 bytes it may accept 4, and the next round then sends 6 from
// offset 4. An interrupted call is repeated. A count of 0 is reported as a full disk, since
// retrying it could loop forever.
bool writeAll(int descriptor, std::string_view bytes, int& failureCode) {
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count == 0) {
            failureCode = ENOSPC;
            return false;
        } else if (errno != EINTR) {
            failureCode = errno;
            return false;
        }
    }
    return true;
}

// A target that appeared since it was checked is not replaced unless it is still fine to replace.
bool moveIntoPlace(const fs::path& temporary, const fs::path& target, std::string& error) {
    if (const std::string refusal = refusalToReplace(target); !refusal.empty()) {
        error = failure(target, refusal);
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = failure(target, std::strerror(errno));
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace

fs::path temporaryNameBeside(const fs::path& target) {
    static std::random_device random;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08x%08x", random(), random());
    return folderOf(target) / ("." + target.filename().string() + suffix);
}

GuardedFiles::GuardedFiles(std::vector<fs::path> files) : files_(std::move(files)) {
    guardedScopes().push_back(this);
}

GuardedFiles::~GuardedFiles() {
    auto& scopes = guardedScopes();
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

std::string refusalToReplace(const fs::path& target) {
    struct stat status {};
    // lstat() looks at the link itself; with stat() a symbolic link to a regular file would pass
    // as a regular file.
    const bool exists = ::lstat(target.c_str(), &status) == 0;
    if (exists) {
        if (std::string kind = kindRefused(status.st_mode); !kind.empty()) {
            return kind;
        }
    }
    for (const GuardedFiles* scope : guardedScopes()) {
        for (const fs::path& guarded : scope->files()) {
            if (sameFile(target, exists ? &status : nullptr, guarded)) {
                return "it is the game's own file " + guarded.string();
            }
        }
    }
    return {};
}

bool writeFileSafely(const fs::path& target, std::string_view bytes, std::string& error) {
    if (const std::string refusal = refusalToReplace(target); !refusal.empty()) {
        error = failure(target, refusal);
        return false;
    }
    fs::path temporary;
    const int descriptor = createTemporary(target, temporary, error);
    if (descriptor < 0) {
        return false;
    }
    int failureCode = 0;
    // The sync comes before the rename, so the target's name is not moved onto data the disk may
    // not hold yet.
    if (writeAll(descriptor, bytes, failureCode) && ::fsync(descriptor) != 0) {
        failureCode = errno;
    }
    // close() runs even after a failure so the descriptor is not leaked, and the first error is
    // the one kept for the message.
    if (::close(descriptor) != 0 && failureCode == 0) {
        failureCode = errno;
    }
    if (failureCode != 0) {
        error = failure(target, std::strerror(failureCode));
        ::unlink(temporary.c_str());
        return false;
    }
    if (!moveIntoPlace(temporary, target, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<GrowingFile> GrowingFile::create(const fs::path& target, std::string& error) {
    if (const std::string refusal = refusalToReplace(target); !refusal.empty()) {
        error = failure(target, refusal);
        return std::nullopt;
    }
    fs::path temporary;
    const int descriptor = createTemporary(target, temporary, error);
    if (descriptor < 0) {
        return std::nullopt;
    }
    if (!moveIntoPlace(temporary, target, error)) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return GrowingFile(descriptor, target);
}

GrowingFile::GrowingFile(int descriptor, fs::path path) : descriptor_(descriptor), path_(std::move(path)) {}

GrowingFile::GrowingFile(GrowingFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

GrowingFile& GrowingFile::operator=(GrowingFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

GrowingFile::~GrowingFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

// Bytes written before a failure stay in the file. After close() or a move the descriptor is -1
// and the call fails with EBADF.
bool GrowingFile::append(std::string_view bytes, std::string& error) {
    int failureCode = 0;
    if (descriptor_ < 0 || !writeAll(descriptor_, bytes, failureCode)) {
        error = failure(path_, std::strerror(descriptor_ < 0 ? EBADF : failureCode));
        return false;
    }
    return true;
}

// A second call finds -1 and succeeds without doing anything. The descriptor is cleared as it is
// closed, so the destructor cannot close the same number again after the system has given it to
// another file.
bool GrowingFile::close(std::string& error) {
    if (descriptor_ < 0) {
        return true;
    }
    int failureCode = ::fsync(descriptor_) == 0 ? 0 : errno;
    if (::close(std::exchange(descriptor_, -1)) != 0 && failureCode == 0) {
        failureCode = errno;
    }
    if (failureCode != 0) {
        error = failure(path_, std::strerror(failureCode));
        return false;
    }
    return true;
}

} // namespace engine::platform
