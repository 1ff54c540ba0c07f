#include "engine/prefs/Sqlite.h"

#include <sqlite3.h>

namespace engine::sqlite {
namespace {

// Waits this long for a lock held by another process (a second game instance,
// a backup tool) before giving up on a statement.
constexpr int BusyTimeoutMs = 2000;

Status MakeStatus(sqlite3* db, int code) {
    Status s;
    s.code = code;
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
        s.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
    return s;
}

}  // namespace

bool Status::Ok() const {
    return code == SQLITE_OK || code == SQLITE_DONE;
}
bool Status::Row() const {
    return code == SQLITE_ROW;
}
bool Status::Damaged() const {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void Statement::Finalizer::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

Status Statement::Bind(int index, int64_t value) {
    return MakeStatus(sqlite3_db_handle(statement.get()), sqlite3_bind_int64(statement.get(), index, value));
}

Status Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the view may die right after.
    return MakeStatus(
        sqlite3_db_handle(statement.get()),
        sqlite3_bind_text64(statement.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

Status Statement::Step() {
    return MakeStatus(sqlite3_db_handle(statement.get()), sqlite3_step(statement.get()));
}

Status Statement::Run() {
    Status s;
    do {
        s = Step();
    } while (s.Row());
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    return s;
}

int Statement::ColumnType(int column) const {
    return sqlite3_column_type(statement.get(), column);
}

int64_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement.get(), column);
}

std::string Statement::ColumnText(int column) const {
    // The text pointer first: column_bytes then reports the length of that form.
    const unsigned char* text = sqlite3_column_text(statement.get(), column);
    int bytes = sqlite3_column_bytes(statement.get(), column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

void Connection::Closer::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

Status Connection::Result(int code) const {
    return MakeStatus(db.get(), code);
}

Status Connection::Open(const std::filesystem::path& file) {
    Close();
    sqlite3* handle = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A handle comes back even on failure (for the message); it is ours to close.
    std::unique_ptr<sqlite3, Closer> owned(handle);
    Status s = MakeStatus(handle, code);
    if (!s.Ok()) return s;
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    db = std::move(owned);
    return s;
}

bool Connection::InTransaction() const {
    return db && sqlite3_get_autocommit(db.get()) == 0;
}

Status Connection::Prepare(std::string_view sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    out.statement.reset(raw);
    return Result(code);
}

Status Connection::Exec(const std::string& sql) {
    return Result(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr));
}

// Runs a query that must give at least one row and leaves the statement on it.
Status Connection::QueryFirstRow(std::string_view sql, Statement& q) {
    Status s = Prepare(sql, q);
    if (!s.Ok()) return s;
    s = q.Step();
    if (!s.Row()) {
        if (s.Ok()) s = Status{SQLITE_ERROR, "no result from: " + std::string(sql)};
        return s;
    }
    return Status{};
}

Status Connection::QueryText(std::string_view sql, std::string& out) {
    Statement q;
    Status s = QueryFirstRow(sql, q);
    if (s.Ok()) out = q.ColumnText(0);
    return s;
}

Status Connection::QueryInt(std::string_view sql, int64_t& out) {
    Statement q;
    Status s = QueryFirstRow(sql, q);
    if (s.Ok()) out = q.ColumnInt(0);
    return s;
}

}  // namespace engine::sqlite
