/*
 * Loads a whole SQLite table of preferences into a map and writes changed keys back in one
 * transaction. Open drops any earlier connection and hands over to ReadAll, which checks the file,
 * creates the table if needed and copies the rows out; a failure there empties the map and closes
 * the handle. Write works only on an open handle and rolls back when a step fails. Result codes
 * pass through IsBusy while opening, so a locked file is told apart from an unreadable one.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

// Another process holding the file is waited for this long before the store counts as busy.
constexpr int kBusyTimeoutMs = 2000;

// These numbers are part of the file format: Write stores value.index() and ReadValue switches on
// it. Reordering the alternatives of PrefValue would change the meaning of rows already saved.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };   // the variant's index, as stored in "kind"
static_assert(std::variant_size_v<PrefValue> == 3);

// Finalizes its statement on every way out of a scope, early returns included. It must be gone
// before the connection closes, since sqlite3_close refuses while statements remain; finalizing
// the null left by a failed prepare does nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { result_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return result_ == SQLITE_OK; }
    int prepareResult() const { return result_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int result_ = SQLITE_ERROR;
};

// Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff gives 5, SQLITE_BUSY.
bool IsBusy(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The connection's message belongs to its latest call, so ask before making another one. Without a
// handle or a message, the generic text for the code is used.
std::string Describe(sqlite3* db, int result) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message && *message ? message : sqlite3_errstr(result);
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so `text` must stay alive and
// unchanged until the statement is reset or bound again. The length is passed explicitly, so zero
// bytes inside the text survive.
bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

int BindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(stmt, index, *i);
    if (const float* f = std::get_if<float>(&value)) return sqlite3_bind_double(stmt, index, *f);
    return BindText(stmt, index, std::get<std::string>(value)) ? SQLITE_OK : SQLITE_TOOBIG;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // Reading the text first settles the encoding as UTF-8, so the byte count taken next matches
    // it. The pointer is null for a NULL column.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// The value of one row, or nothing when the row does not hold a value of its kind.
bool ReadValue(sqlite3_stmt* stmt, PrefValue& out) {
    // Taken before the value is read, because a converting read leaves the column type undefined.
    const int type = sqlite3_column_type(stmt, 2);
    switch (sqlite3_column_int64(stmt, 1)) {
    case kInt: {
        if (type != SQLITE_INTEGER) return false;
        const std::int64_t v = sqlite3_column_int64(stmt, 2);
        // Checked in 64 bits: 2147483648 is one past the largest int, so that row is rejected
        // instead of being narrowed to another number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    case kFloat:
        // SQLite keeps a NaN as NULL.
        if (type == SQLITE_NULL) out = std::numeric_limits<float>::quiet_NaN();
        else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) out = static_cast<float>(sqlite3_column_double(stmt, 2));
        else return false;
        return true;
    case kText:
        if (type != SQLITE_TEXT) return false;
        out = ColumnText(stmt, 2);
        return true;
    default:
        return false;
    }
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

void PrefsDatabase::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, PrefMap& entries, std::string& error) {
    Close();
    entries.clear();
    skippedRows_ = 0;
    const int result = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed like any other.
        error = Describe(db_, result);
        Close();
        return IsBusy(result) ? OpenResult::Busy : OpenResult::Unreadable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const OpenResult read = ReadAll(entries, error);
    if (read != OpenResult::Opened) {
        entries.clear();
        Close();
    }
    return read;
}

PrefsDatabase::OpenResult PrefsDatabase::ReadAll(PrefMap& entries, std::string& error) {
    // Leaves closing to Open: the statements of this method are finalized only when it returns,
    // and the connection cannot close before that.
    auto failed = [&](int result) {
        error = Describe(db_, result);
        return IsBusy(result) ? OpenResult::Busy : OpenResult::Unreadable;
    };

    // A damaged page would otherwise only show when some later write touches it.
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.prepared()) return failed(check.prepareResult());
        const int step = sqlite3_step(check.get());
        if (step == SQLITE_ROW) {
            // A sound file gives the single row "ok"; otherwise the first row already describes a
            // problem, which is enough to reject the file.
            const std::string verdict = ColumnText(check.get(), 0);
            if (verdict != "ok") {
                error = "integrity check failed: " + verdict;
                return OpenResult::Unreadable;
            }
        } else if (step != SQLITE_DONE) {
            return failed(step);
        }
    }

    // An existing table is left untouched, so one that lacks these columns gets past this call and
    // fails when the SELECT below is prepared, which reports Unreadable.
    const int created = sqlite3_exec(
        db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
        nullptr, nullptr, nullptr);
    if (created != SQLITE_OK) return failed(created);

    Statement select(db_, "SELECT key, kind, value FROM prefs");
    if (!select.prepared()) return failed(select.prepareResult());
    while (true) {
        const int step = sqlite3_step(select.get());
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) return failed(step);
        PrefValue value;
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT || !ReadValue(select.get(), value)) {
            ++skippedRows_;
            continue;
        }
        entries.insert_or_assign(ColumnText(select.get(), 0), std::move(value));
    }
    return OpenResult::Opened;
}

bool PrefsDatabase::Write(const PrefMap& entries, const PrefKeys& changed, bool clearFirst, std::string& error) {
    if (!db_) {
        error = "the store is not open";
        return false;
    }
    auto fail = [&](int result) {
        // The message is fetched before the rollback, which would replace it with its own.
        error = Describe(db_, result);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };

    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
    // through the rows. If it fails no transaction has begun, hence the plain return without a
    // rollback.
    const int begun = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (begun != SQLITE_OK) {
        error = Describe(db_, begun);
        return false;
    }
    if (clearFirst) {
        const int cleared = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (cleared != SQLITE_OK) return fail(cleared);
    }

    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (!upsert.prepared()) return fail(upsert.prepareResult());
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!remove.prepared()) return fail(remove.prepareResult());

    for (const std::string& key : changed) {
        const auto found = entries.find(key);
        // A changed key missing from `entries` means deletion. With changed {a, b} and entries {a:
        // 5}, a is upserted with kind 0 and b's row is removed.
        sqlite3_stmt* stmt = found == entries.end() ? remove.get() : upsert.get();
        // Both statements are reused across keys, and SQLite refuses new bindings on a statement
        // that has been stepped but not reset.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (!BindText(stmt, 1, key)) return fail(SQLITE_TOOBIG);
        if (found != entries.end()) {
            const PrefValue& value = found->second;
            int bound = sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
            if (bound == SQLITE_OK) bound = BindValue(stmt, 3, value);
            if (bound != SQLITE_OK) return fail(bound);
        }
        const int step = sqlite3_step(stmt);
        if (step != SQLITE_DONE) return fail(step);
    }
    sqlite3_reset(upsert.get());   // no statement may be in progress at the commit
    sqlite3_reset(remove.get());
    const int committed = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A commit that fails as busy leaves the transaction open; without the rollback in `fail`, the
    // next BEGIN would fail too.
    if (committed != SQLITE_OK) return fail(committed);
    return true;
}

}  // namespace engine
