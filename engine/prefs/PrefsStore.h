#pragma once
#include <string>
#include <string_view>

#include "engine/core/EngineService.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {

class Engine;

// One client's preferences: every value in memory, so a write is visible at once, and the file that
// Save makes everything written so far durable in, in one transaction. The file is opened on first use;
// the store also saves when the application is paused and when its engine is torn down (a clean quit).
//
// A file that cannot be read as a store is renamed aside (".corrupt", then ".corrupt.1", ...) with a
// logged error, and the client starts with defaults in a new file.
class PrefsStore final : public EngineService {
public:
    PrefsStore();
    ~PrefsStore() override;

    static PrefsStore& Current();

    // The file used when no path is set: $TORVEX_PREFS, else $XDG_DATA_HOME/torvex/prefs.db, else
    // ~/.local/share/torvex/prefs.db. ":memory:" keeps nothing on disk.
    static std::string DefaultPath();

    // Saves to the current file and switches to `path` (empty: DefaultPath), read on next use.
    void SetPath(std::string path);
    // The file in use, or the one the next use opens.
    std::string path() const;

    const PrefValue* Find(std::string_view key);
    void Set(std::string_view key, PrefValue value);
    void Delete(std::string_view key);
    void DeleteAll();
    // False when the file could not be written; the changes stay pending for the next Save.
    bool Save();

private:
    void EnsureOpen();
    void OnPauseChanged(bool paused);

    Engine* engine_;
    std::string configuredPath_;
    std::string openPath_;
    bool opened_ = false;     // the file was tried (a store that failed stays in memory only)
    bool writable_ = false;   // the file is open for Save
    PrefsDatabase database_;
    PrefMap entries_;
    PrefKeys changed_;
    bool clearPending_ = false;
};

}  // namespace engine
