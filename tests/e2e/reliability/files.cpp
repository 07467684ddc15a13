/*
 * Reads and writes whole files, captures directory trees for comparison, and looks into SQLite
 * stores through connections of its own. Each database function opens the file, runs one
 * statement, finalizes it and closes the connection before returning, so nothing stays open
 * between calls. The two committed-value readers open read-only and report trouble as absent
 * values, while integrityOf() reports it as text.
 */
#include "files.hpp"

#include <fstream>
#include <random>
#include <sqlite3.h>
#include <sstream>

namespace reliability {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    // Binary mode keeps every byte as stored, which matters for database files and comparisons.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string randomBytes(std::size_t count, unsigned seed) {
    // The standard fixes the output sequence of mt19937, so a seed gives the same bytes with any
    // standard library. Each byte takes the low 8 bits of one number.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

Snapshot snapshotOf(const fs::path& directory) {
    Snapshot snapshot;
    std::error_code error;
    // A missing directory gives an empty snapshot, the same as an existing directory with nothing
    // in it.
    if (!fs::is_directory(directory, error)) {
        return snapshot;
    }
    for (const auto& entry : fs::recursive_directory_iterator(directory, error)) {
        const std::string relative = fs::relative(entry.path(), directory).string();
        if (entry.is_directory()) {
            // The slash also keeps the kinds apart: replacing a file "a" by a directory "a/"
            // changes the snapshot.
            snapshot[relative + "/"] = "";
        } else {
            snapshot[relative] = readBytes(entry.path());
        }
    }
    return snapshot;
}

std::string integrityOf(const fs::path& file) {
    sqlite3* raw = nullptr;
    // Without the create flag a missing file is an error; otherwise SQLite would make a new, empty
    // database and find it "ok".
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close.
        const std::string reason = raw != nullptr ? sqlite3_errmsg(raw) : "out of memory";
        sqlite3_close(raw);
        return "cannot open: " + reason;
    }
    // Leaves a WAL as it was found, for whoever opens the file next.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string result;
    sqlite3_stmt* statement = nullptr;
    // Only the first row is read: it is "ok" for a sound database, or else the first problem
    // found.
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else {
        result = sqlite3_errmsg(raw);
    }
    // Must come before the close, since sqlite3_close() refuses while a statement is still alive.
    // Finalizing a null statement does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    return result;
}

std::optional<int> committedInt(const fs::path& file, const std::string& key) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    sqlite3* raw = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to 250 ms for a lock held by the writing process before giving up.
        sqlite3_busy_timeout(raw, 250);
        sqlite3_stmt* statement = nullptr;
        // Preparing fails when the table does not exist, so a store that is still being set up
        // gives nullopt, just like a missing key.
        if (sqlite3_prepare_v2(raw, "SELECT value FROM preferences WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite converts other types here: the text "12" reads as 12 and "abc" as 0. Use
            // committedValues() where the stored type matters.
            value = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(raw);
    return value;
}

std::map<std::string, std::optional<long long>> committedValues(const fs::path& file) {
    std::map<std::string, std::optional<long long>> values;
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return values;
    }
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(raw, 250);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT key, value FROM preferences", -1, &statement, nullptr) ==
            SQLITE_OK) {
            // The loop stops at the end or at an error, and rows read before an error are kept.
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                std::optional<long long> value;
                // The type is checked first because reading the column as an integer would convert
                // text or a real instead of revealing it.
                if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
                    value = sqlite3_column_int64(statement, 1);
                }
                // The key's text is valid only until the next step, so it is copied into the map
                // here.
                values[key != nullptr ? key : ""] = value;
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(raw);
    return values;
}

} // namespace reliability
