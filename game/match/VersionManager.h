#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Routine.h"
#include "engine/http/Request.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// The main screen's version check. It shows "v<version>" and, at most once per calendar day, downloads
// the published version; when that version's netcode version is newer than the running one it shows the
// update notice. Between downloads it compares with the netcode version it stored last time. The main
// screen waits while Running is true.
//
// The game's version as the room service sees it is the netcode version too: only clients with equal
// netcode versions meet, so a release that changes the last component of the version (1.4.2 -> 1.4.3)
// still plays with 1.4.x.
class VersionManager final : public engine::Behaviour {
public:
    static constexpr float kDownloadTimeout = 5.f;   // seconds of real time
    static constexpr std::size_t kMaxVersionFileBytes = 1024;
    static constexpr std::string_view kLastCheckKey = "lastVerCheck";
    static constexpr std::string_view kLastOnlineVersionKey = "lastOnlVersion";

    engine::Handle<engine::ui::Text> versionText;
    engine::Handle<engine::GameObject> updateGameCanvas;   // hidden in the scene until the check shows it

    // The application's version cut before its last "." ("1.4.2" gives "1.4"); a version without a "."
    // is given whole.
    static std::string NetcodeVersion();

    // The device's short date as the check stores it under kLastCheckKey, fixed to the ISO form
    // ("2026-12-30") so that a stored date reads back whatever the locale.
    static std::string ShortDateText(std::chrono::system_clock::time_point when);

    // True from the moment the check begins until it ends, also when it fails.
    static bool Running() { return *sRunning; }

    // The wall clock whose calendar day the once-a-day rule reads; empty restores the system clock.
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(WallClock clock) { *sClock = std::move(clock); }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CheckVersion();
    void ForceGameUpdateIfNeccessary(const std::string& onlineNetcodeVersion);
    // -1, 0 or 1 as version1 is lower, equal or higher; 0 when either is not a version number.
    static int CompareVersions(std::string_view version1, std::string_view version2);
    static std::chrono::system_clock::time_point Now();
    // The configured address, or empty (and logged) when the configuration is unusable.
    static std::string VersionFileUrl();
    void EndCheck();

    engine::http::Request mDownload;
    engine::RoutineHandle mCheck;
    bool mChecking = false;   // this component set Running

    static inline engine::PerClient<bool> sRunning{false};
    static inline engine::PerClient<WallClock> sClock;
};

}  // namespace torvex
