#pragma once
// One open SQLite database holding the preference table, with its settings and prepared statements.
// It reports every outcome as a Status; deciding what a failure means is the Store's job.
#include "engine/prefs/sqlite_handles.hpp"
#include "engine/prefs/value.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::prefs {

struct Status {
    int code = SQLITE_OK; // extended SQLite result code
    std::string message;  // SQLite's explanation when code is not SQLITE_OK
    bool ok() const { return code == SQLITE_OK; }
};

// Changes waiting to reach the file: a value to store, or nullopt for a deleted key.
using PendingChanges = std::map<std::string, std::optional<Value>, std::less<>>;

class Connection {
public:
    // Opens or creates the database at `file`, runs a quick integrity check, switches to the WAL journal
    // with synchronous=NORMAL and no automatic checkpoint, and prepares the statements.
    // Gives nullptr and the reason in `status` when any step fails.
    static std::unique_ptr<Connection> openFile(const std::filesystem::path& file, Status& status);
    // The same table in a private in-memory database.
    static std::unique_ptr<Connection> openInMemory(Status& status);

    // Sets `value` to what is stored under `key`, or nullopt when the key is absent.
    Status read(std::string_view key, std::optional<Value>& value) const;
    // Sets `values` to every stored key and its value.
    Status readAll(std::map<std::string, Value, std::less<>>& values) const;
    // Stores `value` under `key`, committed at once.
    Status write(std::string_view key, const Value& value);
    Status erase(std::string_view key);
    // Applies all changes in one transaction: every one of them or none.
    Status apply(const PendingChanges& changes);
    // Copies the WAL into the database and truncates the WAL to zero bytes. Waits for other
    // processes' readers for up to the busy timeout.
    Status checkpoint();

    struct Statements {
        StatementHandle select;
        StatementHandle upsert;
        StatementHandle erase;
        StatementHandle begin;
        StatementHandle commit;
        StatementHandle rollback;
    };
    Connection(DatabaseHandle database, Statements statements);

private:
    static std::unique_ptr<Connection> open(const std::string& name, bool isFile, Status& status);

    // Declared first so that it is destroyed last, after the statements.
    DatabaseHandle database_;
    Statements statements_;
};

} // namespace engine::prefs
