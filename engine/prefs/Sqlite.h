#pragma once
// Thin ownership over the SQLite C API for the preference store: a connection
// and its prepared statements. Values only ever reach SQL as bound parameters.
// The C header stays out of here so that users of the store do not see it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// A result code of SQLite together with the connection's message for it.
struct Status {
    int code = 0;
    std::string message;

    // OK, or a statement that gave a row or ran to its end.
    bool Ok() const;
    bool Row() const;
    // The file is not a database, or its content is corrupt.
    bool Damaged() const;
};

class Statement {
public:
    Status Bind(int index, int64_t value);
    Status Bind(int index, std::string_view text);
    // One step: Row() while rows come, then Ok() at the end, or an error.
    Status Step();
    // Steps to the end, then resets the statement and its bindings for reuse.
    Status Run();

    // Storage class of a column of the current row (SQLITE_INTEGER, ...).
    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    // The exact bytes of a text column, embedded NULs included.
    std::string ColumnText(int column) const;

private:
    friend class Connection;
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement;
};

class Connection {
public:
    // Opens the file for reading and writing, creating it when absent.
    Status Open(const std::filesystem::path& file);
    void Close() { db.reset(); }
    bool IsOpen() const { return db != nullptr; }
    bool InTransaction() const;

    Status Prepare(std::string_view sql, Statement& out);
    // Runs SQL without parameters, ignoring any rows.
    Status Exec(const std::string& sql);
    // The first column of the first row; a query without rows is an error.
    Status QueryText(std::string_view sql, std::string& out);
    Status QueryInt(std::string_view sql, int64_t& out);

private:
    Status QueryFirstRow(std::string_view sql, Statement& q);
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    Status Result(int code) const;
    std::unique_ptr<sqlite3, Closer> db;
};

}  // namespace engine::sqlite
