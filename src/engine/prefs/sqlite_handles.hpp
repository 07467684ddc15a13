#pragma once
// Owning handles for SQLite connections and prepared statements.
#include <memory>
#include <sqlite3.h>

namespace engine::prefs {

struct CloseDatabase {
    // close_v2 defers the close until the last statement is finalized, so destruction order never leaks.
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

} // namespace engine::prefs
