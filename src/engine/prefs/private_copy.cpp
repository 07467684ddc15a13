/*
 * Copies a store and its WAL into a new temporary folder, opens the copy and returns its values.
 * PrivateFolder owns the folder from constructor to destructor, so each return from
 * readPrivateCopy removes it.
 */
#include "engine/prefs/private_copy.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::prefs {
namespace {

// A folder of its own under the system's temporary directory, removed with everything in it.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "dronepatrol-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in `pattern` itself, so afterwards the string is the path of
        // the folder it made, open to this user only.
        if (!error && mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        } else {
            failure_ = std::strerror(errno);
        }
    }
    // A copy would be a second owner, whose destructor would delete the folder while the first
    // still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder() {
        std::error_code error;
        if (!path_.empty()) {
            // The error_code overload is used because a failed removal must not throw out of a
            // destructor.
            std::filesystem::remove_all(path_, error);
        }
    }
    const std::filesystem::path& path() const { return path_; }
    const std::string& failure() const { return failure_; }

private:
    std::filesystem::path path_;
    std::string failure_;
};

} // namespace

Status readPrivateCopy(const std::filesystem::path& file, Values& values) {
    // Declared before the connection, so it is destroyed after it: the database is closed before
    // its files are removed.
    const PrivateFolder folder;
    if (folder.path().empty()) {
        return {SQLITE_CANTOPEN, "no temporary folder for a copy of the store: " + folder.failure()};
    }
    const std::filesystem::path copy = folder.path() / "prefs.db";
    std::error_code error;
    std::filesystem::copy_file(file, copy, error);
    if (error) {
        return {SQLITE_CANTOPEN, "cannot copy " + file.string() + ": " + error.message()};
    }
    // The copy keeps the original's permissions, which may forbid the writes that recovering a WAL needs.
    const auto readWrite = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(copy, readWrite, error);
    std::filesystem::path wal = file;
    wal += "-wal";
    if (std::filesystem::is_regular_file(wal, error)) {
        std::filesystem::path walCopy = copy;
        // SQLite looks for the WAL under the database's own name plus "-wal", so this name has to
        // follow the copy's.
        walCopy += "-wal";
        std::filesystem::copy_file(wal, walCopy, error);
        if (error) {
            return {SQLITE_CANTOPEN, "cannot copy " + wal.string() + ": " + error.message()};
        }
        std::filesystem::permissions(walCopy, readWrite, error);
    }
    Status status;
    const std::unique_ptr<Connection> connection =
        Connection::openFile(copy, status, Connection::Access::Private);
    if (!connection) {
        return status;
    }
    return connection->readAll(values);
}

} // namespace engine::prefs
