/*
 * Runs the version check as one routine started with the component. The stored date picks the
 * path: a check from today compares with the stored netcode version, otherwise the file is
 * downloaded, parsed, stored and compared. Both paths finish in EndCheck, which drops the request
 * and lowers the running flag shared across the client; the disable and destroy callbacks call it
 * when the routine was cut short. Dates and versions that do not parse come back as nothing, so
 * unusable text leads to a new download or to no notice.
 */
#include "game/match/VersionManager.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/http/Http.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/match/VersionFileLocation.h"

namespace torvex {
namespace {

using engine::PlayerPrefs;
using SystemClock = std::chrono::system_clock;

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

// The part of a version text before its last "."; nothing when there is no ".".
std::optional<std::string> NetcodeOf(std::string_view version) {
    const auto lastDot = version.rfind('.');
    if (lastDot == std::string_view::npos) return std::nullopt;
    return std::string(version.substr(0, lastDot));
}

// Two to four dot-separated whole numbers, or nothing.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        // The last part has no "." after it, so npos becomes the text's size and ends the loop.
        // "1." leaves an empty last part and is refused.
        const std::size_t end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part.size() > 9) return std::nullopt;   // nine digits always fit an int
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        parts.push_back(value);
        if (end == text.size()) break;
        start = end + 1;
    }
    // A lone number such as "1" is refused too, so CompareVersions answers 0 for it.
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The mark must go first: it is not among the blanks, and left in place it would make
    // ParseVersion refuse the first number.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::tm LocalTime(SystemClock::time_point when) {
    const std::time_t t = SystemClock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Local midnight of a date written by ShortDateText; nothing for any other text.
std::optional<SystemClock::time_point> ParseShortDate(std::string_view text) {
    // The length test comes first, so an empty text is refused before any character is indexed.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (char c : text.substr(at, length)) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day) return std::nullopt;
    std::tm midnight{};
    midnight.tm_year = *year - 1900;
    midnight.tm_mon = *month - 1;
    midnight.tm_mday = *day;
    // -1 lets mktime find out whether daylight saving applies on that date; 0 would put midnight
    // an hour off on summer dates.
    midnight.tm_isdst = -1;
    const std::time_t t = std::mktime(&midnight);
    // mktime rolls 2024-02-30 over into March; such a text is no date.
    if (t == static_cast<std::time_t>(-1) || midnight.tm_year != *year - 1900 || midnight.tm_mon != *month - 1 ||
        midnight.tm_mday != *day)
        return std::nullopt;
    return SystemClock::from_time_t(t);
}

// Whole days from `since` to `now`, cut toward zero (negative when `since` lies ahead).
double WholeDaysBetween(SystemClock::time_point since, SystemClock::time_point now) {
    // 23.9 hours give 0 and 24.1 hours give 1. A date ahead of the clock gives 0 or less, which
    // the caller treats as checked today.
    return std::trunc(std::chrono::duration<double>(now - since).count() / kSecondsPerDay);
}

}  // namespace

std::string VersionManager::ShortDateText(SystemClock::time_point when) {
    const std::tm local = LocalTime(when);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string VersionManager::NetcodeVersion() {
    const std::string& version = engine::Application::version();
    return NetcodeOf(version).value_or(version);
}

SystemClock::time_point VersionManager::Now() {
    const WallClock& clock = *sClock;
    return clock ? clock() : SystemClock::now();
}

// The handle is kept so that OnDisable can tell a stopped routine from one still running.
void VersionManager::Start() { mCheck = StartRoutine(CheckVersion()); }

engine::Routine VersionManager::CheckVersion() {
    *sRunning = true;
    mChecking = true;
    if (versionText) versionText->text = "v" + engine::Application::version();

    const auto lastCheck = ParseShortDate(PlayerPrefs::GetString(kLastCheckKey));
    // The stored date stands for its local midnight. A check made on the 10th at 09:00 still
    // counts at 23:00, as 23 hours cut to 0 days, and runs out at midnight, when the count reaches
    // 1.
    if (lastCheck && WholeDaysBetween(*lastCheck, Now()) < 1.0) {
        ForceGameUpdateIfNeccessary(PlayerPrefs::GetString(kLastOnlineVersionKey));
        EndCheck();
        co_return;
    }

    // An unusable address skips the download only; the date is still stored below, so the next
    // attempt waits for another day.
    if (const std::string url = VersionFileUrl(); !url.empty()) {
        mDownload = engine::http::Http::Get(
            url, {.timeoutSeconds = kDownloadTimeout, .maxBodyBytes = kMaxVersionFileBytes});
        float waited = 0.f;
        // The loop keeps its own limit beside the request's, so the main screen's wait stays
        // bounded. Unscaled time keeps counting even when the game's time scale is 0.
        while (!mDownload.isDone() && waited < kDownloadTimeout) {
            co_await engine::Wait::Frame();
            waited += engine::Time::unscaledDeltaTime();
        }
        if (mDownload.status() == engine::http::RequestStatus::Done) {
            const std::string_view published = Trim(mDownload.text());
            const auto netcode = NetcodeOf(published);
            // The body may be anything the server sent, so it must parse as a whole version before
            // its netcode part replaces the stored one. "1.4.3" is stored as "1.4".
            if (ParseVersion(published) && netcode) {
                PlayerPrefs::SetString(kLastOnlineVersionKey, *netcode);
                ForceGameUpdateIfNeccessary(*netcode);
            } else {
                engine::Log::Warning("version check: the published version file holds no version number; ignored");
            }
        }
    }

    // A failed download counts as today's check too: the next one is tried tomorrow.
    PlayerPrefs::SetString(kLastCheckKey, ShortDateText(Now()));
    PlayerPrefs::Save();
    EndCheck();
}

void VersionManager::EndCheck() {
    // This also runs after a finished download and on the path that made no request, where
    // mDownload is still empty.
    mDownload.Abort();
    mDownload = {};
    // Only the component that raised the flag lowers it, so a repeated call cannot end a check
    // that another component has begun.
    if (mChecking) *sRunning = false;
    mChecking = false;
}

void VersionManager::OnDisable() {
    // Deactivating the object stops the routine; disabling only the component does not.
    if (mChecking && !mCheck.running()) EndCheck();
}

void VersionManager::OnDestroy() {
    // Destruction ends the check whatever the routine's state; a flag left raised would keep the
    // main screen waiting.
    if (mChecking) EndCheck();
}

void VersionManager::ForceGameUpdateIfNeccessary(const std::string& onlineNetcodeVersion) {
    // Only a strictly older running version shows the notice. Equal, newer and unreadable versions
    // leave the canvas as it is.
    if (CompareVersions(NetcodeVersion(), onlineNetcodeVersion) < 0 && updateGameCanvas)
        updateGameCanvas->SetActive(true);
}

int VersionManager::CompareVersions(std::string_view version1, std::string_view version2) {
    const auto a = ParseVersion(version1);
    const auto b = ParseVersion(version2);
    if (!a || !b) return 0;
    // Parts compare as numbers, so "1.10" is above "1.9", which a text comparison would reverse.
    for (std::size_t i = 0; i < std::min(a->size(), b->size()); ++i) {
        if ((*a)[i] != (*b)[i]) return (*a)[i] < (*b)[i] ? -1 : 1;
    }
    // When the shared parts are equal the shorter version is lower: "1.4" comes before "1.4.0".
    if (a->size() == b->size()) return 0;
    return a->size() < b->size() ? -1 : 1;
}

std::string VersionManager::VersionFileUrl() {
    std::string url;
    std::string source;
    if (const char* overridden = std::getenv(VersionFileLocation::kEnvironmentVariable);
        overridden && *overridden) {
        url = overridden;
        source = VersionFileLocation::kEnvironmentVariable;
    } else {
        try {
            // The asset tests its address while being read, so it is returned directly; only the
            // environment's address reaches the test below.
            return engine::Resources::Load<VersionFileLocation>(VersionFileLocation::kResourcePath)->url;
        } catch (const engine::AssetError& error) {
            engine::Log::Error(std::string("version check skipped: ") + error.what());
            return {};
        }
    }
    if (!VersionFileLocation::IsVersionFileUrl(url)) {
        engine::Log::Error("version check skipped: " + source + " (" + url +
                           ") must be an address whose path ends in \"palvine/version.txt\"");
        return {};
    }
    return url;
}

}  // namespace torvex
