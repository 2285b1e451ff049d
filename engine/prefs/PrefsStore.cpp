/*
 * Keeps preferences in memory over a SQLite file that is opened on first use. Reads and writes
 * touch only the map, while changed_ and clearPending_ record what the file still lacks; Save
 * hands both to the database and clears them once the write succeeds. Saving also happens on
 * pause, before a change of path and on destruction. When the file cannot be used, writable_ stays
 * false and the map serves the session alone.
 */
#include "engine/prefs/PrefsStore.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kMemoryOnly = ":memory:";
constexpr const char* kFileName = "prefs.db";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Renames the store and the journal files SQLite keeps beside it, so a later open starts afresh.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path + ".corrupt";
    // Takes the first free name, so earlier copies are kept: .corrupt, then .corrupt.1, then
    // .corrupt.2.
    for (int n = 1; fs::exists(target, ec); ++n) target = path + ".corrupt." + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A journal left under the old name could be taken by SQLite as belonging to the new file
    // created there.
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        if (fs::exists(path + companion, ec)) fs::rename(path + companion, target + companion, ec);
    }
    movedTo = target;
    return true;
}

}  // namespace

// The engine is remembered so that the destructor unsubscribes from the same one, whichever is
// current by then.
PrefsStore::PrefsStore() : engine_(&Engine::Current()) {
    engine_->pauseChanged().Add(this, [this](bool paused) { OnPauseChanged(paused); });
}

PrefsStore::~PrefsStore() {
    Save();
    engine_->pauseChanged().Remove(this);
}

PrefsStore& PrefsStore::Current() { return Engine::Current().Service<PrefsStore>(); }

// Tries TORVEX_PREFS, then XDG_DATA_HOME, then HOME; an empty variable counts as unset. With only
// HOME=/home/u the result is /home/u/.local/share/torvex/prefs.db.
std::string PrefsStore::DefaultPath() {
    namespace fs = std::filesystem;
    if (std::string overridden = Environment("TORVEX_PREFS"); !overridden.empty()) return overridden;
    fs::path base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (fs::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) base = xdg;
    else if (std::string home = Environment("HOME"); !home.empty()) base = fs::path(home) / ".local" / "share";
    else return kMemoryOnly;
    return (base / "torvex" / kFileName).string();
}

void PrefsStore::SetPath(std::string path) {
    // Must come first: pending writes belong to the old file, and the lines below discard them.
    // The new file is not opened until the next access.
    Save();
    database_.Close();
    entries_.clear();
    changed_.clear();
    clearPending_ = false;
    opened_ = false;
    writable_ = false;
    configuredPath_ = std::move(path);
}

std::string PrefsStore::path() const {
    if (opened_) return openPath_;
    return configuredPath_.empty() ? DefaultPath() : configuredPath_;
}

void PrefsStore::EnsureOpen() {
    if (opened_) return;
    // Resolved before opened_ is set, because path() returns openPath_ itself from then on.
    openPath_ = path();
    // Set before the outcome is known, so a failed open is logged once and not retried on every
    // access. SetPath resets it.
    opened_ = true;
    if (openPath_ != kMemoryOnly) {
        std::error_code ec;
        const auto folder = std::filesystem::path(openPath_).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    }

    std::string error;
    auto result = database_.Open(openPath_, entries_, error);
    // A locked file is intact and in use elsewhere, so it is neither moved nor replaced.
    if (result == PrefsDatabase::OpenResult::Busy) {
        Log::Error("preferences: " + openPath_ + " is locked by another process (" + error +
                   "); this session keeps its preferences in memory only");
        return;
    }
    if (result == PrefsDatabase::OpenResult::Unreadable) {
        std::string movedTo, moveError;
        if (!MoveAside(openPath_, movedTo, moveError)) {
            Log::Error("preferences: " + openPath_ + " cannot be opened (" + error + ") nor moved aside (" +
                       moveError + "); this session keeps its preferences in memory only");
            return;
        }
        Log::Error("preferences: " + openPath_ + " is not a readable store (" + error + "); moved it to " +
                   movedTo + " and starting with defaults");
        // The old name is free now, so this creates an empty store. A second failure is final for
        // the session.
        result = database_.Open(openPath_, entries_, error);
        if (result != PrefsDatabase::OpenResult::Opened) {
            Log::Error("preferences: cannot create " + openPath_ + " (" + error +
                       "); this session keeps its preferences in memory only");
            return;
        }
    }
    if (database_.skippedRows() > 0) {
        Log::Warning("preferences: " + openPath_ + " has " + std::to_string(database_.skippedRows()) +
                     " unreadable entries; their keys read as absent");
    }
    writable_ = true;
}

// The pointer leads into the map and is valid until the key is deleted or the map is cleared by
// DeleteAll or SetPath.
const PrefValue* PrefsStore::Find(std::string_view key) {
    EnsureOpen();
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void PrefsStore::Set(std::string_view key, PrefValue value) {
    EnsureOpen();
    entries_.insert_or_assign(std::string(key), std::move(value));
    // Keys are held once, so setting one key ten times costs a single row at the next save, with
    // the last value.
    changed_.emplace(key);
}

void PrefsStore::Delete(std::string_view key) {
    EnsureOpen();
    if (const auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
    changed_.emplace(key);   // also removes a row of the file that could not be read
}

void PrefsStore::DeleteAll() {
    EnsureOpen();
    entries_.clear();
    // Earlier changes are covered by wiping the table. Keys set afterwards are recorded again: Set
    // a, DeleteAll, Set b saves as an emptied table plus b.
    changed_.clear();
    clearPending_ = true;
}

bool PrefsStore::Save() {
    // Nothing pending counts as success, even for a store that was never opened, so saving alone
    // does not create a file.
    if (!opened_ || (changed_.empty() && !clearPending_)) return true;
    if (!writable_) return false;
    std::string error;
    if (!database_.Write(entries_, changed_, clearPending_, error)) {
        Log::Error("preferences: saving to " + openPath_ + " failed (" + error + "); will retry at the next save");
        return false;
    }
    // Reached only after a successful commit; a failed write keeps both records, so the next save
    // repeats the whole batch.
    changed_.clear();
    clearPending_ = false;
    return true;
}

void PrefsStore::OnPauseChanged(bool paused) {
    if (paused) Save();
}

}  // namespace engine
