/*
 * Opens the SQLite file and gives the rest of the backend its statement and transaction wrappers.
 * Opening sets the busy timeout, enters WAL mode and creates the tables in one write transaction.
 * After that, work goes through a `SqlTransaction`, which holds the store's mutex, prepares
 * statements and rolls back unless `Commit` was reached. SQLite errors become `BackendError` with
 * the code `Failed`, so callers need no result checks, but an exception leaving a transaction's
 * scope undoes its writes.
 */
#include "platform/Backend/BackendStore.h"

#include "platform/Backend/BackendError.h"
#include "platform/Backend/Sql.h"

#include "engine/base/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace platform {
namespace {

constexpr int BusyTimeoutMs = 10'000;  // another device's write is short; wait it out

// Run at every open, so each statement must be harmless when its table exists. `IF NOT EXISTS`
// also means that editing a column here does not change files already created.
constexpr const char* Schema[] = {
    "CREATE TABLE IF NOT EXISTS users ("
    " uid TEXT PRIMARY KEY, display_name TEXT NOT NULL DEFAULT '', created_ms INTEGER NOT NULL)",
    // One platform account belongs to at most one user, and a user has at most one account of a provider.
    "CREATE TABLE IF NOT EXISTS links ("
    " uid TEXT NOT NULL, provider TEXT NOT NULL, account TEXT NOT NULL,"
    " PRIMARY KEY (uid, provider), UNIQUE (provider, account))",
    // The JSON tree, one row per leaf: the leaf's full path and its JSON text.
    "CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS remote_parameters (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
    // Credentials handed out and not yet used, by the SHA-256 of their token: never the token itself.
    "CREATE TABLE IF NOT EXISTS grants ("
    " token_hash TEXT PRIMARY KEY, provider TEXT NOT NULL, account TEXT NOT NULL,"
    " display_name TEXT NOT NULL, nonce_hash TEXT NOT NULL, expires_ms INTEGER NOT NULL)",
    // The Apple accounts that have signed in to the game, and so have been given their name once.
    "CREATE TABLE IF NOT EXISTS apple_authorizations (user_id TEXT PRIMARY KEY, account TEXT NOT NULL)",
};

// Reads the connection's latest error, so call it before any other SQLite call on `db` can replace
// the message.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw BackendError(BackendErrorCode::Failed, what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// Switching a new file to WAL needs it to itself for a moment, and SQLite does not wait for that
// the way it waits for a busy write, so several processes opening a new file retry here.
void EnterWalMode(sqlite3* db) {
    // With pauses of 5 ms this allows at most about 2,000 tries in 10 seconds. The steady clock
    // keeps the limit right when the wall clock is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyTimeoutMs);
    while (true) {
        std::string mode;
        const int result = sqlite3_exec(
            db, "PRAGMA journal_mode=WAL",
            [](void* out, int, char** values, char**) {
                if (values[0]) *static_cast<std::string*>(out) = values[0];
                return 0;
            },
            &mode, nullptr);
        if (result == SQLITE_OK) {
            // SQLite reports success even when it keeps another journal mode, so only the returned
            // name tells. The store still works then, hence a warning and not a failure.
            if (mode != "wal")
                engine::log::Warning("[Backend] the backend file cannot use WAL mode here (it is in {} mode)",
                                     mode);
            return;
        }
        // Extended codes are on, and they keep the primary code in the low byte:
        // `SQLITE_BUSY_RECOVERY` is 261, and 261 & 0xff is 5, `SQLITE_BUSY`. Comparing `result`
        // itself would miss such cases and give up at once.
        const int primary = result & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
            std::chrono::steady_clock::now() > deadline)
            Fail(db, "cannot enter WAL mode");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

// The text begins every `BackendError` message. There is no default case, so a compiler can warn
// when a new code is not handled; the last return serves values outside the enum.
std::string_view ToString(BackendErrorCode code) {
    switch (code) {
        case BackendErrorCode::Failed:
            return "failed";
        case BackendErrorCode::Cancelled:
            return "cancelled";
        case BackendErrorCode::PermissionDenied:
            return "permission denied";
        case BackendErrorCode::InvalidPath:
            return "invalid path";
        case BackendErrorCode::InvalidData:
            return "invalid data";
        case BackendErrorCode::InvalidCredential:
            return "invalid credential";
        case BackendErrorCode::CredentialAlreadyInUse:
            return "credential already in use";
        case BackendErrorCode::ProviderAlreadyLinked:
            return "provider already linked";
        case BackendErrorCode::NoSuchProvider:
            return "no such provider";
        case BackendErrorCode::NoCurrentUser:
            return "no current user";
    }
    return "unknown";
}

BackendStore::BackendStore(std::filesystem::path file) : _file(std::move(file)) {
    if (_file.has_parent_path()) {
        // A folder that could not be made shows up as a failed open just below, which reports it.
        std::error_code ignored;
        std::filesystem::create_directories(_file.parent_path(), ignored);
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(_file.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually leaves a handle even when opening fails, and it must be closed. The
        // message belongs to that handle, so it is copied first.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw BackendError(BackendErrorCode::Failed,
                           fmt::format("cannot open the backend file: {}", message));
    }
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    sqlite3_extended_result_codes(_db, 1);
    try {
        EnterWalMode(_db);
        SqlStatement(_db, "PRAGMA synchronous=NORMAL").Run();
        SqlTransaction schema(*this, SqlTransaction::Kind::Write);
        for (const char* statement : Schema) schema.Prepare(statement).Run();
        schema.Commit();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here. `schema` has already been destroyed by now and has rolled back.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

BackendStore::~BackendStore() { sqlite3_close(_db); }

void BackendStore::SetRemoteParameter(std::string_view name, std::string_view value) {
    SqlTransaction write(*this, SqlTransaction::Kind::Write);
    write
        .Prepare(
            "INSERT INTO remote_parameters (name, value) VALUES (?1, ?2)"
            " ON CONFLICT (name) DO UPDATE SET value = excluded.value")
        .Bind(1, name)
        .Bind(2, value)
        .Run();
    write.Commit();
}

void BackendStore::RemoveRemoteParameter(std::string_view name) {
    SqlTransaction write(*this, SqlTransaction::Kind::Write);
    // An unknown name deletes no rows and is not an error.
    write.Prepare("DELETE FROM remote_parameters WHERE name = ?1").Bind(1, name).Run();
    write.Commit();
}

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : _db(db) {
    // The length is passed, so `sql` need not end in a null. On an error SQLite sets the statement
    // to null, so throwing from here leaks nothing.
    if (sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK)
        Fail(_db, "cannot prepare a statement");
}

SqlStatement::~SqlStatement() { sqlite3_finalize(_statement); }

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
    // `SQLITE_TRANSIENT` makes SQLite copy the text, so callers may bind temporaries such as a
    // freshly computed hash.
    if (sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK)
        Fail(_db, "cannot bind a value");
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) Fail(_db, "cannot bind a value");
    return *this;
}

bool SqlStatement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // The SQL text, never its bound values.
    Fail(_db, std::string("\"") + sqlite3_sql(_statement) + "\" failed");
}

int SqlStatement::Run() {
    // Steps to the end, discarding any rows, because a statement takes full effect only once it is
    // done.
    while (Step()) {
    }
    return sqlite3_changes(_db);
}

std::string SqlStatement::Text(int column) const {
    // Fetch the text before asking for its byte count, as the fetch may convert the value. SQL
    // NULL comes back as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)));
}

std::int64_t SqlStatement::Int(int column) const { return sqlite3_column_int64(_statement, column); }

// The mutex is not recursive: a second transaction on the same store in the same thread would
// deadlock while the first is alive.
SqlTransaction::SqlTransaction(BackendStore& store, Kind kind) : _lock(store._mutex), _db(store._db) {
    // `BEGIN IMMEDIATE` takes the write lock now, so what a writer reads cannot be changed by
    // another process before it writes. A plain `BEGIN` takes no lock until the first access.
    SqlStatement(_db, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN").Run();
    _open = true;
}

SqlTransaction::~SqlTransaction() {
    // Uses the plain C call because `SqlStatement` throws, and a destructor must not.
    if (_open) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlTransaction::Commit() {
    SqlStatement(_db, "COMMIT").Run();
    // Cleared only after `COMMIT` succeeded; if that throws, the destructor still rolls back.
    _open = false;
}

}  // namespace platform
