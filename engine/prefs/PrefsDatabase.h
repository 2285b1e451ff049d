#pragma once
#include <string>

#include "engine/prefs/PrefValue.h"

struct sqlite3;

namespace engine {

// The preferences file: one SQLite table of (key, kind, value). Keys and values only ever travel as bound
// parameters. Main thread only.
class PrefsDatabase {
public:
    enum class OpenResult {
        Opened,
        Unreadable,   // not a database, damaged, of another layout, or cannot be opened at all
        Busy,         // another process holds the file locked; it is not damaged
    };

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens the file (creating it and its table when absent) and reads every entry into `entries`.
    // On failure the file is closed again and `error` says why. ":memory:" keeps nothing on disk.
    OpenResult Open(const std::string& path, PrefMap& entries, std::string& error);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    // Rows of the file that held no readable entry (unknown kind, integer out of range); they are left
    // out of `entries` and overwritten when their key is written.
    int skippedRows() const { return skippedRows_; }

    // Makes `changed` durable in one transaction: each key is written from `entries`, or deleted when
    // `entries` lacks it; with `clearFirst` every row is deleted before. Nothing is written on failure.
    bool Write(const PrefMap& entries, const PrefKeys& changed, bool clearFirst, std::string& error);

private:
    OpenResult ReadAll(PrefMap& entries, std::string& error);

    sqlite3* db_ = nullptr;
    int skippedRows_ = 0;
};

}  // namespace engine
