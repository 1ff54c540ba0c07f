#pragma once
// The persistent key-value store for everything the game keeps between runs
// (the player record, the wallet, settings). Main thread only.
//
// - A key holds one 32-bit integer, 32-bit float or string; setting another
//   type replaces the value and its type. Reading an absent key, or a key of
//   another type, gives the caller's default.
// - Values live in memory: reads see writes at once. Nothing reaches the file
//   until Save(), which commits every change since the last save in one
//   transaction. Nothing is saved on destruction; the runtime saves at quit.
// - The file is <data directory>/prefs.sqlite3. One that will not open, is
//   corrupt or has another schema is moved aside to prefs.sqlite3.damaged-N
//   (with a warning) and a fresh store starts. Single bad rows of a sound file
//   (a value out of range, an unknown type, a broken constraint) are dropped
//   alone, with one warning. When the
//   directory cannot be written at all the store works in memory only and every
//   Save() fails with an error in the log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/Sqlite.h"

namespace engine {

class PreferenceStore {
public:
    static constexpr std::string_view FileName = "prefs.sqlite3";

    // Opens or creates the store in this directory (created when missing).
    // Never throws for a damaged or unusable file.
    explicit PreferenceStore(const std::filesystem::path& dataDirectory);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // $XDG_DATA_HOME/<appName>, else $HOME/.local/share/<appName>.
    static std::filesystem::path DefaultDataDirectory(std::string_view appName);

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits all changes since the last save, all or nothing. On failure it
    // logs an error, returns false and keeps the changes for the next Save().
    bool Save();

    // False when the store lives in memory only.
    bool IsPersistent() const { return db.IsOpen(); }
    // False when a trial write at opening failed (a read-only file or folder, a full disk):
    // the values read, but saves are likely to fail. Warned about once, at opening.
    bool IsWritable() const { return writable; }
    bool HasUnsavedChanges() const { return wipePending || !dirty.empty(); }
    const std::filesystem::path& FilePath() const { return file; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    enum class OpenResult { Ready, Damaged, Failed };

    OpenResult OpenFile(std::string& reason);
    static OpenResult Failure(const sqlite::Status& status, std::string& reason);
    OpenResult CheckIntegrity(std::string& reason);
    OpenResult PrepareSchema(std::string& reason);
    OpenResult LoadValues(std::string& reason);
    bool MoveAside(const std::string& reason);
    sqlite::Status TryWrite();
    sqlite::Status WriteChanges();
    void Set(std::string_view key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file;
    sqlite::Connection db;
    std::map<std::string, Value, std::less<>> values;
    // Keys set or deleted since the last save.
    std::set<std::string, std::less<>> dirty;
    // DeleteAll() since the last save: the file's rows go before the dirty keys are written.
    bool wipePending = false;
    bool writable = true;
};

}  // namespace engine
