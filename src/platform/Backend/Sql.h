#pragma once

// Prepared SQLite statements and transactions.

#include "platform/Backend/BackendStore.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace platform {

/// One prepared statement. Values go in through `Bind` only.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    /// Parameters count from 1, as in the SQL text.
    SqlStatement& Bind(int index, std::string_view text);
    SqlStatement& Bind(int index, std::int64_t value);
    /// True when a row is ready; false when the statement is done. Throws `BackendError`.
    bool Step();
    /// Runs to the end; returns the rows changed.
    int Run();
    std::string Text(int column) const;
    std::int64_t Int(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

/// A transaction on the store, holding its connection for one thread. A write begins immediately,
/// so that what it reads stays true until it commits. Rolled back unless committed.
class SqlTransaction {
public:
    enum class Kind { Read, Write };
    SqlTransaction(BackendStore& store, Kind kind);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    SqlStatement Prepare(std::string_view sql) { return SqlStatement(_db, sql); }
    void Commit();

private:
    std::unique_lock<std::mutex> _lock;
    sqlite3* _db;
    bool _open = false;
};

}  // namespace platform
