#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks our files in the database header, so a foreign SQLite file found
// under our name is recognised and moved aside instead of being written into.
constexpr int64_t ApplicationId = 0x53575046;  // "SWPF"
constexpr int64_t SchemaVersion = 1;

// How a row's type column tells the value apart. Floats are stored as their
// 32-bit pattern in an integer: SQLite turns a NaN REAL into NULL, and with
// the bits no conversion can touch the value on its way to the file and back.
enum ValueType : int64_t { TypeInt = 0, TypeFloat = 1, TypeString = 2 };

constexpr int MaxDamagedCopies = 10000;

// Crash safety: a rollback journal (DELETE mode) with synchronous=FULL. A save
// copies the original pages to prefs.sqlite3-journal and syncs it before the
// database is touched; a crash anywhere in Save() leaves that hot journal
// behind and the next open rolls the file back to the last commit. We prefer
// it to WAL because at rest the store is the one file (nothing to keep beside
// it when it is copied or moved aside), it needs no shared-memory index (which
// some phone storage does not support), and the extra syncs per commit do not
// matter for saves made on user actions.
const std::string Synchronous = "PRAGMA synchronous = FULL";
const std::string JournalMode = "PRAGMA journal_mode = DELETE";

std::string CreateSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE prefs ("
           "  key TEXT PRIMARY KEY NOT NULL,"
           "  type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
           "  value NOT NULL"
           ") WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(ApplicationId) +
           ";"
           "PRAGMA user_version = " +
           std::to_string(SchemaVersion) +
           ";"
           "COMMIT;";
}

constexpr std::string_view Put = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr std::string_view Delete = "DELETE FROM prefs WHERE key = ?1";

// The check's words for a single row of our table that breaks its CHECK or NOT NULL rule.
bool IsRowConstraintFailure(std::string_view line) {
    return line == "CHECK constraint failed in prefs" || line.starts_with("NULL value in prefs.");
}

std::string Describe(const fs::path& file) {
    return "preference store " + file.string();
}

}  // namespace

PreferenceStore::PreferenceStore(const fs::path& dataDirectory) : file(dataDirectory / FileName) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error(Describe(file) + ": cannot create the directory (" + ec.message() +
                   "); keeping preferences in memory only");
        return;
    }
    std::string reason;
    OpenResult result = OpenFile(reason);
    if (result == OpenResult::Damaged && MoveAside(reason)) result = OpenFile(reason);
    if (result != OpenResult::Ready) {
        db.Close();
        values.clear();
        Log::Error(Describe(file) + ": cannot be used (" + reason + "); keeping preferences in memory only");
        return;
    }
    // Reading works on a file or folder that is read-only; the first save would be the first to
    // notice, at quit, after a whole session played for nothing. So write once now.
    sqlite::Status s = TryWrite();
    if (!s.Ok()) {
        writable = false;
        Log::Warning(Describe(file) + ": cannot be written (" + s.message +
                     "); the game goes on, but what changes in this session may not be kept");
    }
}

sqlite::Status PreferenceStore::TryWrite() {
    // Rewriting the schema version takes the write lock and makes SQLite create its journal beside
    // the file and copy the page into it: the steps a save fails at when the file, the folder or
    // the disk will not take writes. Rolled back, nothing reaches the file and nothing is synced.
    sqlite::Status s = db.Exec("BEGIN IMMEDIATE");
    if (s.Ok()) s = db.Exec("PRAGMA user_version = " + std::to_string(SchemaVersion));
    if (db.InTransaction()) db.Exec("ROLLBACK");
    return s;
}

PreferenceStore::OpenResult PreferenceStore::Failure(const sqlite::Status& status, std::string& reason) {
    reason = status.message;
    return status.Damaged() ? OpenResult::Damaged : OpenResult::Failed;
}

fs::path PreferenceStore::DefaultDataDirectory(std::string_view appName) {
    const fs::path folder(appName);
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / folder;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / folder;
    // No home at all (a bare service account): next to the working directory.
    return folder;
}

PreferenceStore::OpenResult PreferenceStore::OpenFile(std::string& reason) {
    values.clear();
    sqlite::Status s = db.Open(file);
    if (!s.Ok()) return Failure(s, reason);
    // Set before anything is written, the new schema included.
    s = db.Exec(Synchronous);
    if (!s.Ok()) return Failure(s, reason);
    // The first read of the file: a hot journal left by a crash is rolled back
    // here, and a file that is no database at all shows up as damaged.
    OpenResult result = CheckIntegrity(reason);
    if (result != OpenResult::Ready) return result;
    result = PrepareSchema(reason);
    if (result != OpenResult::Ready) return result;
    s = db.Exec(JournalMode);
    if (!s.Ok()) return Failure(s, reason);
    return LoadValues(reason);
}

PreferenceStore::OpenResult PreferenceStore::CheckIntegrity(std::string& reason) {
    sqlite::Statement check;
    sqlite::Status s = db.Prepare("PRAGMA quick_check", check);
    if (s.Ok()) s = check.Step();
    std::string damage;
    for (; s.Row(); s = check.Step()) {
        std::string line = check.ColumnText(0);
        // A row that breaks a constraint of the table (written by an outside tool) is one bad
        // entry in a sound file: LoadValues drops it alone. Moving the file aside for it would
        // throw away every good value beside it.
        if (line == "ok" || IsRowConstraintFailure(line)) continue;
        if (damage.empty()) damage = line;
    }
    if (!s.Ok()) return Failure(s, reason);
    if (!damage.empty()) {
        reason = "integrity check failed: " + damage;
        return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

PreferenceStore::OpenResult PreferenceStore::PrepareSchema(std::string& reason) {
    int64_t applicationId = 0, version = 0, objects = 0;
    sqlite::Status s = db.QueryInt("PRAGMA application_id", applicationId);
    if (s.Ok()) s = db.QueryInt("PRAGMA user_version", version);
    if (s.Ok()) s = db.QueryInt("SELECT count(*) FROM sqlite_master", objects);
    if (!s.Ok()) return Failure(s, reason);
    if (applicationId == 0 && version == 0 && objects == 0) {
        // A new (or zero-length) file: nothing in it to keep.
        s = db.Exec(CreateSchemaSql());
        if (!s.Ok()) {
            reason = "cannot create the table: " + s.message;
            if (db.InTransaction()) db.Exec("ROLLBACK");
            return OpenResult::Failed;
        }
        return OpenResult::Ready;
    }
    if (applicationId != ApplicationId) {
        reason = "a database of another application (id " + std::to_string(applicationId) + ")";
        return OpenResult::Damaged;
    }
    if (version != SchemaVersion) {
        reason = "unknown schema version " + std::to_string(version);
        return OpenResult::Damaged;
    }
    sqlite::Statement columns;
    s = db.Prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns);
    std::string names;
    if (s.Ok()) {
        while ((s = columns.Step()).Row())
            names += columns.ColumnText(0) + ",";
    }
    if (!s.Ok()) return Failure(s, reason);
    if (names != "key,type,value,") {
        reason = "the table of preferences is missing or has other columns";
        return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

PreferenceStore::OpenResult PreferenceStore::LoadValues(std::string& reason) {
    sqlite::Statement rows;
    sqlite::Status s = db.Prepare("SELECT key, type, value FROM prefs", rows);
    int skipped = 0;  // rows we did not write ourselves
    if (s.Ok()) s = rows.Step();
    for (; s.Row(); s = rows.Step()) {
        if (rows.ColumnType(0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        std::string key = rows.ColumnText(0);
        int64_t type = rows.ColumnInt(1);
        int storage = rows.ColumnType(2);
        std::optional<Value> value;
        if (type == TypeString && storage == SQLITE_TEXT) {
            value = rows.ColumnText(2);
        } else if (storage == SQLITE_INTEGER) {
            int64_t n = rows.ColumnInt(2);
            if (type == TypeInt && n >= INT32_MIN && n <= INT32_MAX) value = static_cast<int32_t>(n);
            if (type == TypeFloat && n >= 0 && n <= UINT32_MAX)
                value = std::bit_cast<float>(static_cast<uint32_t>(n));
        }
        if (value) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            ++skipped;
        }
    }
    if (!s.Ok()) {
        values.clear();
        return Failure(s, reason);
    }
    // The rest of the store is still good, so only those rows are dropped.
    if (skipped > 0)
        Log::Warning(Describe(file) + ": ignored " + std::to_string(skipped) + " unreadable entries");
    return OpenResult::Ready;
}

bool PreferenceStore::MoveAside(const std::string& reason) {
    db.Close();
    std::error_code ec;
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        fs::path target = file;
        target += ".damaged-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(file, target, ec);
        if (ec) {
            Log::Error(Describe(file) + " is damaged (" + reason +
                       ") and cannot be moved aside: " + ec.message());
            return false;
        }
        // SQLite mostly settles these while reading the file; any left belong
        // to the damaged file and would be taken for the fresh file's own.
        for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
            fs::path from = file;
            from += sidecar;
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            fs::path to = target;
            to += sidecar;
            fs::rename(from, to, ec);
            if (ec) fs::remove(from, ec);
        }
        Log::Warning(Describe(file) + " is damaged (" + reason + "); moved it to " + target.string() +
                     " and started an empty store");
        return true;
    }
    Log::Error(Describe(file) + " is damaged (" + reason + ") and every name to move it to is taken");
    return false;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    values.insert_or_assign(std::string(key), std::move(value));
    dirty.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty.emplace(key);
}

void PreferenceStore::DeleteAll() {
    values.clear();
    dirty.clear();
    wipePending = true;
}

bool PreferenceStore::Save() {
    if (!db.IsOpen()) {
        Log::Error(Describe(file) + ": cannot save, the store is kept in memory only");
        return false;
    }
    if (!HasUnsavedChanges()) return true;
    sqlite::Status s = WriteChanges();
    if (!s.Ok()) {
        if (db.InTransaction()) db.Exec("ROLLBACK");
        Log::Error(Describe(file) + ": save failed (" + s.message + "); the changes stay pending");
        return false;
    }
    dirty.clear();
    wipePending = false;
    return true;
}

sqlite::Status PreferenceStore::WriteChanges() {
    sqlite::Statement put, remove;
    sqlite::Status s = db.Prepare(Put, put);
    if (s.Ok()) s = db.Prepare(Delete, remove);
    if (s.Ok()) s = db.Exec("BEGIN IMMEDIATE");
    if (s.Ok() && wipePending) s = db.Exec("DELETE FROM prefs");
    for (auto key = dirty.begin(); s.Ok() && key != dirty.end(); ++key) {
        auto it = values.find(*key);
        if (it == values.end()) {
            s = remove.Bind(1, *key);
            if (s.Ok()) s = remove.Run();
            continue;
        }
        const Value& v = it->second;
        s = put.Bind(1, *key);
        if (!s.Ok()) break;
        if (const int32_t* i = std::get_if<int32_t>(&v)) {
            s = put.Bind(2, int64_t{TypeInt});
            if (s.Ok()) s = put.Bind(3, int64_t{*i});
        } else if (const float* f = std::get_if<float>(&v)) {
            s = put.Bind(2, int64_t{TypeFloat});
            if (s.Ok()) s = put.Bind(3, int64_t{std::bit_cast<uint32_t>(*f)});
        } else {
            s = put.Bind(2, int64_t{TypeString});
            if (s.Ok()) s = put.Bind(3, std::get<std::string>(v));
        }
        if (s.Ok()) s = put.Run();
    }
    if (s.Ok()) s = db.Exec("COMMIT");
    return s;
}

}  // namespace engine
