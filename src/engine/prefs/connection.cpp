/*
 * Opens an SQLite database as a key-value table and runs reads, writes and transactions on it.
 * Opening checks the content, prepares a fixed set of statements and hands both to a Connection
 * only when each step succeeded. From then on a call binds its arguments to one of those
 * statements, steps it and lets ResetOnExit rewind it for the next call. SQLite's errors come back
 * as Status values. The database is opened without SQLite's own mutex, so a Connection must not be
 * used by two threads at once.
 */
#include "engine/prefs/connection.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine::prefs {
namespace {

// How long a call waits for another process's lock before giving up, in milliseconds.
constexpr int busyTimeoutMs = 250;

// The value column has no declared type, so SQLite keeps each value's own storage class
// (integer, real, text): the storage class is the stored type.
constexpr const char* createTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                    "key TEXT PRIMARY KEY NOT NULL, "
                                    "value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
                                    ") WITHOUT ROWID";

// The message is the one the connection keeps for its latest call, so this must run before another
// SQLite call replaces it.
Status failure(sqlite3* database, int code) {
    if (database == nullptr) {
        return {code, sqlite3_errstr(code)};
    }
    return {code, sqlite3_errmsg(database), sqlite3_system_errno(database)};
}

Status execute(sqlite3* database, const char* sql) {
    const int code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? Status{} : failure(database, code);
}

Status prepare(sqlite3* database, const char* sql, StatementHandle& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    // On failure SQLite leaves the pointer null, so the handle ends up empty.
    statement.reset(raw);
    return code == SQLITE_OK ? Status{} : failure(database, code);
}

// Runs a statement that gives one row of text, such as a pragma, and returns that text.
Status queryText(sqlite3* database, const char* sql, std::string& text) {
    StatementHandle statement;
    if (Status status = prepare(database, sql, statement); !status.ok()) {
        return status;
    }
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) {
        // No row is not an error here: the text stays as the caller passed it, which for
        // checkIntegrity() is empty and so counts as damage.
        return code == SQLITE_DONE ? Status{} : failure(database, code);
    }
    const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    text = row != nullptr ? row : "";
    return {};
}

// quick_check answers "ok" for a sound database and otherwise describes what it found, so the
// first row is enough. It does not compare indexes with their tables, which makes it faster than
// integrity_check.
Status checkIntegrity(sqlite3* database) {
    std::string result;
    if (Status status = queryText(database, "PRAGMA quick_check", result); !status.ok()) {
        return status;
    }
    if (result != "ok") {
        return {SQLITE_CORRUPT, "integrity check failed: " + result};
    }
    return {};
}

Status enableWal(sqlite3* database) {
    std::string mode;
    if (Status status = queryText(database, "PRAGMA journal_mode=WAL", mode); !status.ok()) {
        return status;
    }
    if (mode != "wal") {
        // Not damage: the file system cannot give the shared memory WAL needs (or has no room for it).
        return {SQLITE_IOERR, "the WAL journal is not available here (journal mode stays " + mode + ")",
                sqlite3_system_errno(database)};
    }
    return {};
}

// Resets a statement when the call that used it returns, so no read transaction stays open.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;
    // A method's return value is built before this runs, so failure() still reads the message of
    // the step that failed.
    ~ResetOnExit() { sqlite3_reset(statement_); }

private:
    sqlite3_stmt* statement_;
};

// The text is only read during the step that follows, so SQLite need not copy it.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may hold a null pointer, which SQLite would bind as NULL and not as empty
    // text. The binding keeps pointing at the caller's memory after the call, so a statement must
    // be bound again before its next step.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    switch (typeOf(value)) {
    case ValueType::Int:
        return sqlite3_bind_int(statement, index, std::get<int>(value));
    case ValueType::Float:
        // A float fits exactly in a double, so it reads back unchanged. NaN is the exception:
        // SQLite binds it as NULL, which the column refuses, so that write fails.
        return sqlite3_bind_double(statement, index, static_cast<double>(std::get<float>(value)));
    case ValueType::String:
        return bindText(statement, index, std::get<std::string>(value));
    }
    return SQLITE_MISUSE;
}

// Values written by tools may exceed the 32-bit int or float range; they are clamped.
Value columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        // Read as 64 bits so that clamping sees the real value: 3000000000 comes back as
        // 2147483647.
        const std::int64_t stored = sqlite3_column_int64(statement, column);
        return static_cast<int>(std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    case SQLITE_FLOAT: {
        const double stored = sqlite3_column_double(statement, column);
        // A stored 1e39 becomes infinity; casting a double beyond the float range would be
        // undefined behaviour.
        const double largest = std::numeric_limits<float>::max();
        if (stored > largest) {
            return std::numeric_limits<float>::infinity();
        }
        if (stored < -largest) {
            return -std::numeric_limits<float>::infinity();
        }
        return static_cast<float>(stored);
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The size is asked for after the text, because fetching the text may convert the value
        // and change its length. Using it keeps text with zero bytes inside whole.
        const int size = sqlite3_column_bytes(statement, column);
        return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    }
    }
}

// The table must exist by now, since SQLite looks up table and column names as it prepares. After
// a failure nothing more is prepared and that first error is returned.
Status prepareStatements(sqlite3* database, Connection::Statements& statements) {
    const std::pair<StatementHandle*, const char*> sources[] = {
        {&statements.select, "SELECT value FROM preferences WHERE key = ?1"},
        {&statements.selectAll, "SELECT key, value FROM preferences"},
        {&statements.upsert, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&statements.erase, "DELETE FROM preferences WHERE key = ?1"},
        {&statements.begin, "BEGIN IMMEDIATE"},
        {&statements.commit, "COMMIT"},
        {&statements.rollback, "ROLLBACK"},
    };
    Status status;
    for (const auto& [statement, sql] : sources) {
        if (status.ok()) {
            status = prepare(database, sql, *statement);
        }
    }
    return status;
}

} // namespace

Connection::Connection(DatabaseHandle database, Statements statements)
    : database_(std::move(database)), statements_(std::move(statements)) {}

std::unique_ptr<Connection> Connection::openFile(const std::filesystem::path& file, Status& status,
                                                 Access access) {
    // SQLite takes an empty file for a new database and deletes the WAL next to it, which may hold data.
    std::error_code error;
    std::filesystem::path wal = file;
    wal += "-wal";
    const bool emptyFile =
        std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0;
    const bool walHasData =
        std::filesystem::is_regular_file(wal, error) && std::filesystem::file_size(wal, error) > 0;
    // A missing file, or an empty one without WAL data, goes on and becomes a new database.
    if (emptyFile && walHasData) {
        status = {SQLITE_CORRUPT, "the file is empty but its WAL file is not"};
        return nullptr;
    }
    return open(file.string(), access, status);
}

// `status` must be ok on entry: the steps below run only while it is, and without Access::Private
// nothing sets it before the first check.
std::unique_ptr<Connection> Connection::open(const std::string& name, Access access, Status& status) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // SQLite usually gives a handle even when opening fails. Owning it at once lets failure() read
    // its message and closes it on return.
    DatabaseHandle database(raw);
    if (opened != SQLITE_OK) {
        status = failure(database.get(), opened);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // Closing would otherwise checkpoint a damaged file's WAL into it and delete the WAL.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // SQLite silently opens a write-protected file read-only; every later write would fail.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        status = {SQLITE_READONLY, "the file is read-only"};
        return nullptr;
    }
    // This comes before the first read of the file: a connection already in exclusive mode when it
    // first uses the WAL needs no shared memory for it.
    if (access == Access::Private) {
        status = execute(raw, "PRAGMA locking_mode=EXCLUSIVE");
    }
    // The checks that write nothing come first, so a file they reject is moved aside as it was found.
    if (status.ok()) {
        status = checkIntegrity(raw);
    }
    if (status.ok()) {
        status = execute(raw, "PRAGMA synchronous=NORMAL");
    }
    if (status.ok()) {
        // The automatic checkpoint can stall a write for ~15 ms; checkpoint() runs at scene loads instead.
        status = execute(raw, "PRAGMA wal_autocheckpoint=0");
    }
    if (status.ok()) {
        status = execute(raw, createTable);
    }
    // Declared after the database handle, so an early return destroys the statements before the
    // connection they belong to.
    Statements statements;
    if (status.ok()) {
        status = prepareStatements(raw, statements);
    }
    // Switching the journal changes the file, so it waits until the other steps have succeeded.
    if (status.ok()) {
        status = enableWal(raw);
    }
    if (!status.ok()) {
        return nullptr;
    }
    // The file has passed, so closing may again copy the WAL into the database and remove it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::make_unique<Connection>(std::move(database), std::move(statements));
}

// The image is taken by value because its header is edited below. With content it becomes a
// read-only database; an empty one gives a new, writable database holding just the table.
std::unique_ptr<Connection> Connection::openImage(std::string image, Status& status) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    DatabaseHandle database(raw);
    if (opened != SQLITE_OK) {
        status = failure(database.get(), opened);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    // The image says WAL in its header; in memory there is none, so it reads as a rollback-journal file.
    constexpr std::size_t kWriteVersion = 18;
    // Bytes 18 and 19 hold 2 for WAL and 1 for a rollback journal. The test makes sure both exist;
    // a shorter image is passed on unchanged.
    if (image.size() > kWriteVersion + 1) {
        image[kWriteVersion] = 1;
        image[kWriteVersion + 1] = 1;
    }
    if (!image.empty()) {
        // The buffer must come from SQLite's allocator, because FREEONCLOSE hands it over: SQLite
        // frees it when the connection closes, or at once when sqlite3_deserialize() fails, so no
        // path here frees it.
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
        if (bytes == nullptr) {
            status = {SQLITE_NOMEM, "no memory for the store's image"};
            return nullptr;
        }
        std::copy(image.begin(), image.end(), bytes);
        const auto size = static_cast<sqlite3_int64>(image.size());
        const int loaded = sqlite3_deserialize(raw, "main", bytes, size, size,
                                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        if (loaded != SQLITE_OK) {
            status = failure(raw, loaded);
            return nullptr;
        }
        status = checkIntegrity(raw);
    } else {
        status = execute(raw, createTable);
    }
    Statements statements;
    if (status.ok()) {
        status = prepareStatements(raw, statements);
    }
    if (!status.ok()) {
        return nullptr;
    }
    return std::make_unique<Connection>(std::move(database), std::move(statements));
}

// A missing key is a success with an empty optional; on an error `value` keeps what it held.
Status Connection::read(std::string_view key, std::optional<Value>& value) const {
    sqlite3_stmt* statement = statements_.select.get();
    ResetOnExit reset(statement);
    if (const int bound = bindText(statement, 1, key); bound != SQLITE_OK) {
        return failure(database_.get(), bound);
    }
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) {
        value.reset();
        return {};
    }
    if (code != SQLITE_ROW) {
        return failure(database_.get(), code);
    }
    value = columnValue(statement, 0);
    return {};
}

Status Connection::write(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = statements_.upsert.get();
    ResetOnExit reset(statement);
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK) {
        code = bindValue(statement, 2, value);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    return code == SQLITE_DONE ? Status{} : failure(database_.get(), code);
}

// Erasing a key that is not there also ends in SQLITE_DONE and counts as success.
Status Connection::erase(std::string_view key) {
    sqlite3_stmt* statement = statements_.erase.get();
    ResetOnExit reset(statement);
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    return code == SQLITE_DONE ? Status{} : failure(database_.get(), code);
}

Status Connection::readAll(Values& values) const {
    sqlite3_stmt* statement = statements_.selectAll.get();
    ResetOnExit reset(statement);
    values.clear();
    int code = sqlite3_step(statement);
    for (; code == SQLITE_ROW; code = sqlite3_step(statement)) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        values.insert_or_assign(key != nullptr ? std::string(key, static_cast<std::size_t>(size))
                                               : std::string(),
                                columnValue(statement, 1));
    }
    // An error part way drops the rows already gathered, so the caller gets the whole table or
    // nothing.
    if (code != SQLITE_DONE) {
        values.clear();
        return failure(database_.get(), code);
    }
    return {};
}

// BEGIN IMMEDIATE asks for the write lock at once, so a clash with another process shows here,
// after a wait of up to 250 ms, and not at a later write.
Status Connection::begin() {
    return stepOnce(statements_.begin.get());
}

// When this fails, for instance because the database is busy, the transaction may still be open,
// and rollback() ends it.
Status Connection::commit() {
    return stepOnce(statements_.commit.get());
}

// Autocommit is off only inside a transaction; outside one, ROLLBACK would itself be an error, so
// the call does nothing.
void Connection::rollback() {
    // After some I/O errors SQLite has already rolled the transaction back itself.
    if (sqlite3_get_autocommit(database_.get()) == 0) {
        stepOnce(statements_.rollback.get());
    }
}

Status Connection::stepOnce(sqlite3_stmt* statement) const {
    ResetOnExit reset(statement);
    const int code = sqlite3_step(statement);
    return code == SQLITE_DONE ? Status{} : failure(database_.get(), code);
}

// TRUNCATE copies the whole WAL into the database and cuts the WAL file to zero bytes. With
// automatic checkpoints off, the WAL can keep growing until this runs or the last connection
// closes. It fails while this connection has a write transaction open.
Status Connection::checkpoint() {
    const int code =
        sqlite3_wal_checkpoint_v2(database_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return code == SQLITE_OK ? Status{} : failure(database_.get(), code);
}

} // namespace engine::prefs
