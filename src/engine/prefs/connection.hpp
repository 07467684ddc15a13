#pragma once
// One open SQLite database holding the preference table, with its settings and prepared statements.
// It reports every outcome as a Status; deciding what a failure means is the Store's job.
#include "engine/prefs/sqlite_handles.hpp"
#include "engine/prefs/value.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::prefs {

struct Status {
    int code = SQLITE_OK; // extended SQLite result code
    std::string message;  // SQLite's explanation when code is not SQLITE_OK
    int systemError = 0;  // the errno behind an I/O failure, when SQLite gives one
    bool ok() const { return code == SQLITE_OK; }
};

class Connection {
public:
    // Opens or creates the database at `file`, runs a quick integrity check, switches to the WAL journal
    // with synchronous=NORMAL and no automatic checkpoint, and prepares the statements.
    // Gives nullptr and the reason in `status` when any step fails.
    // `Access::Private` is for a file no other connection opens (a private copy): SQLite then keeps the WAL
    // index in memory instead of a "-shm" file, which needs neither room for it nor write permission.
    enum class Access { Shared, Private };
    static std::unique_ptr<Connection> openFile(const std::filesystem::path& file, Status& status,
                                                Access access = Access::Shared);

    // A read-only in-memory database over `image`, the bytes of a database file (its WAL already laid
    // over it): integrity-checked, for reads only. An empty image is an empty store.
    static std::unique_ptr<Connection> openImage(std::string image, Status& status);

    // Sets `value` to what is stored under `key`, or nullopt when the key is absent.
    Status read(std::string_view key, std::optional<Value>& value) const;
    // Replaces `values` with every stored key and value.
    Status readAll(Values& values) const;
    // Stores `value` under `key`; committed at once unless a transaction is open.
    Status write(std::string_view key, const Value& value);
    Status erase(std::string_view key);
    // A write transaction (BEGIN IMMEDIATE): the writes until commit() reach the file all or none.
    Status begin();
    Status commit();
    // Ends an open transaction without its writes; nothing when none is open.
    void rollback();
    // Copies the WAL into the database and truncates the WAL to zero bytes. Waits for other
    // processes' readers for up to the busy timeout.
    Status checkpoint();

    struct Statements {
        StatementHandle select;
        StatementHandle selectAll;
        StatementHandle upsert;
        StatementHandle erase;
        StatementHandle begin;
        StatementHandle commit;
        StatementHandle rollback;
    };
    Connection(DatabaseHandle database, Statements statements);

private:
    static std::unique_ptr<Connection> open(const std::string& name, Access access, Status& status);
    // Runs a statement that gives no rows.
    Status stepOnce(sqlite3_stmt* statement) const;

    // Declared first so that it is destroyed last, after the statements.
    DatabaseHandle database_;
    Statements statements_;
};

} // namespace engine::prefs
