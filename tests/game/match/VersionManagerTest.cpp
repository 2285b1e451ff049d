/*
 * Runs the main screen's daily version check against an HTTP server inside the test and looks at
 * what it shows, stores and downloads. A test sets the server's answer, the stored preferences and
 * the date, then creates the check's objects and steps frames until the check ends or is cut
 * short. The outcome is read from the notice object, the Running flag, two preference keys and the
 * server's hit count. Preferences and clock are reached through static functions, so they are set
 * again for each new engine, after it is made. The last two tests load the resource that holds the
 * address.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/http/HttpService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/match/VersionFileLocation.h"
#include "game/match/VersionManager.h"
#include "tests/support/LocalHttpServer.h"

using namespace torvex;
using engine::GameObject;
using engine::PlayerPrefs;
using torvex::test::LocalHttpServer;
using SystemClock = std::chrono::system_clock;

namespace {

constexpr float kFrame = 1.f / 60.f;
// The path the local server answers on; it is also the ending that the check demands of an address
// before it fetches anything.
constexpr const char* kVersionFile = "/palvine/version.txt";

// Takes ordinary calendar numbers and converts them to what std::tm counts in, years from 1900 and
// months from 0: 5 March 2024 becomes 124, 2, 5. timegm reads them as UTC, where mktime would
// apply the local time zone.
SystemClock::time_point At(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return SystemClock::from_time_t(timegm(&t));
}

// A main screen's version check against a local server, on a clock the test sets (in UTC).
class VersionCheck : public ::testing::Test {
protected:
    // The time zone is fixed so that the calendar day derived from a time is the same on every
    // machine and matches At(). The server is a member and already has its port here, so its
    // address can go into the environment before the first client is made.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        setenv(VersionFileLocation::kEnvironmentVariable, server_.Url(kVersionFile).c_str(), 1);
        NewClient("1.4.2");
    }
    // The engine goes first, while the server and the address it was given still exist.
    void TearDown() override {
        client_.reset();
        unsetenv(VersionFileLocation::kEnvironmentVariable);
    }

    void NewClient(const std::string& version) {
        // Frees the old engine before the next one is built. Assigning the new pointer alone would
        // construct the second engine while the first was still alive.
        client_.reset();
        engine::EngineOptions options;
        options.version = version;
        client_ = std::make_unique<engine::Engine>(options);
        // Gives each client an empty store in memory, so neither stored date nor stored version
        // carries over from the client before.
        PlayerPrefs::SetStorePath(":memory:");
        // The clock reads now_ at each call, so a test can move the date between two checks by
        // assigning now_ alone.
        VersionManager::SetClock([this] { return now_; });
    }

    void Publish(std::string text) { server_.Serve(kVersionFile, LocalHttpServer::Response::Text(200, std::move(text))); }

    // The check's objects as the main screen holds them; the check begins in the next frame.
    void StartCheck() {
        auto& notice = GameObject::Create("UpdateGameCanvas");
        // Hidden at the start, so that a visible notice can only be the work of the check.
        notice.SetActive(false);
        notice_ = engine::Handle<GameObject>(notice);
        auto& go = GameObject::Create("VersionManager");
        auto& text = go.AddComponent<engine::ui::Text>();
        auto& manager = go.AddComponent<VersionManager>();
        // The fields are filled before the frame is stepped, because the check begins in that
        // frame and uses them.
        manager.versionText = &text;
        manager.updateGameCanvas = &notice;
        text_ = &text;
        object_ = engine::Handle<GameObject>(go);
        client_->Step(kFrame);
    }

    // Frames until the check ends, each after the downloads in flight have finished.
    void FinishCheck() {
        // Waiting takes real time and moves no game time, while the frame after it lets the check
        // pick up the finished download. Ten rounds are the limit, so a check that never ends
        // fails the assertion below instead of hanging.
        for (int frame = 0; frame < 10 && VersionManager::Running(); ++frame) {
            ASSERT_TRUE(engine::http::HttpService::Current().WaitUntilSettled(30.0));
            client_->Step(kFrame);
        }
        ASSERT_FALSE(VersionManager::Running());
    }

    void RunCheck() {
        StartCheck();
        FinishCheck();
    }

    bool NoticeShown() const { return notice_ && notice_->activeSelf(); }
    // Counts over the whole test, since the server outlives the clients; tests with several
    // downloads compare against an earlier count.
    int Downloads() const { return server_.Hits(kVersionFile); }

    // Declared before the client and so destroyed after it.
    LocalHttpServer server_;
    std::unique_ptr<engine::Engine> client_;
    SystemClock::time_point now_ = At(2024, 3, 5);
    engine::Handle<GameObject> notice_;
    engine::Handle<GameObject> object_;
    engine::Handle<engine::ui::Text> text_;
};

TEST_F(VersionCheck, ShowsTheVersionAndRunsUntilTheDownloadEnds) {
    Publish("1.4.2");
    EXPECT_FALSE(VersionManager::Running());
    StartCheck();
    EXPECT_TRUE(VersionManager::Running());
    EXPECT_EQ(text_->text, "v1.4.2");

    FinishCheck();
    EXPECT_EQ(Downloads(), 1);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(PlayerPrefs::GetString(VersionManager::kLastCheckKey), "2024-03-05");
    // The netcode version is the published one without its last number, so "1.4.2" is stored as
    // "1.4".
    EXPECT_EQ(PlayerPrefs::GetString(VersionManager::kLastOnlineVersionKey), "1.4");
}

TEST_F(VersionCheck, TheNoticeShowsOnlyForANewerNetcodeVersion) {
    struct Case {
        const char* application;
        const char* published;
        bool notice;
        std::optional<std::string> stored;   // "lastOnlVersion" afterwards; nothing: not written
    };
    // Both sides lose their last number before they are compared: 1.5.0 against 1.4.2 becomes 1.5
    // against 1.4 and shows the notice, while 1.4.9 becomes 1.4 and does not. Blanks, line ends
    // and a byte order mark around the text are tolerated. A text with fewer than two or more than
    // four numbers, or with anything else in it, is neither stored nor compared.
    const Case table[] = {
        {"1.4.2", "1.5.0", true, "1.5"},
        {"1.4.2", "1.4.9", false, "1.4"},
        {"1.4.2", "1.4.2", false, "1.4"},
        {"1.4.2", "1.3.7", false, "1.3"},
        {"1.4.2", "1.10.0", true, "1.10"},   // numbers, not texts, are compared
        {"1.4.2", "  1.5.0\r\n", true, "1.5"},
        {"1.4.2", "\xEF\xBB\xBF" "1.5.0\n", true, "1.5"},
        {"1.4.2", "2.0.0.1", true, "2.0.0"},
        {"1.4.2", "1.4.0.1", true, "1.4.0"},    // of equal leading numbers, the shorter version is lower
        {"1.4.2", "2.0", false, "2"},           // a one-number netcode version compares equal
        {"1.4", "9.9.9", false, "9.9"},         // so does the application's own
        {"1.4.2", "garbage", false, std::nullopt},
        {"1.4.2", "", false, std::nullopt},
        {"1.4.2", "15", false, std::nullopt},
        {"1.4.2", "1.5.x", false, std::nullopt},
        {"1.4.2", "-1.5.0", false, std::nullopt},
        {"1.4.2", "1.2.3.4.5", false, std::nullopt},
        {"1.4.2", "1.5.0\n1.6.0", false, std::nullopt},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.application) + " vs \"" + c.published + "\"");
        // Each row needs a new client: with the date of the row before still stored, the check
        // would count as done for the day and download nothing.
        NewClient(c.application);
        Publish(c.published);
        RunCheck();
        EXPECT_EQ(NoticeShown(), c.notice);
        if (c.stored) EXPECT_EQ(PlayerPrefs::GetString(VersionManager::kLastOnlineVersionKey), *c.stored);
        else EXPECT_FALSE(PlayerPrefs::HasKey(VersionManager::kLastOnlineVersionKey));
        // The day is recorded even when the text was unreadable, so a bad file is not fetched
        // again until the next day.
        EXPECT_EQ(PlayerPrefs::GetString(VersionManager::kLastCheckKey), "2024-03-05");
    }
}

TEST_F(VersionCheck, AFailedDownloadComparesNothingAndCountsAsTodaysCheck) {
    struct Case {
        const char* name;
        std::string url;
        LocalHttpServer::Response response;
    };
    // A port on which nothing listens makes the connection itself fail, as opposed to the error
    // statuses in the other rows.
    const std::string unreachable =
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + kVersionFile;
    // The bodies carry a version newer than the application's, so reading one in spite of the
    // failure would change the stored value. The oversized text is 4005 bytes and would be a valid
    // 1.9.0 once its blanks were trimmed, so only its length can rule it out.
    const Case table[] = {
        {"unreachable", unreachable, {}},
        {"missing", server_.Url(kVersionFile), LocalHttpServer::Response::Text(404, "1.9.0")},
        {"server error", server_.Url(kVersionFile), LocalHttpServer::Response::Text(503, "1.9.0")},
        {"too large", server_.Url(kVersionFile), LocalHttpServer::Response::Text(200, "1.9.0" + std::string(4000, ' '))},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        setenv(VersionFileLocation::kEnvironmentVariable, c.url.c_str(), 1);
        server_.Serve(kVersionFile, c.response);
        NewClient("1.4.2");
        // An earlier date makes the check due. The stored "1.5" would bring up the notice for
        // 1.4.2, so a hidden notice proves that a failed download does not fall back on the stored
        // version.
        PlayerPrefs::SetString(VersionManager::kLastCheckKey, "2024-03-01");
        PlayerPrefs::SetString(VersionManager::kLastOnlineVersionKey, "1.5");
        RunCheck();
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(PlayerPrefs::GetString(VersionManager::kLastOnlineVersionKey), "1.5");
        EXPECT_EQ(PlayerPrefs::GetString(VersionManager::kLastCheckKey), "2024-03-05");
    }
}

TEST_F(VersionCheck, ADownloadStillRunningAfterFiveSecondsIsGivenUp) {
    server_.Serve(kVersionFile, LocalHttpServer::Response::Hang());
    StartCheck();
    // The limit is measured in game time, so the test need not wait for real seconds: about 294
    // frames of a sixtieth bring the check to just under five seconds, and about 12 more take it
    // past them.
    client_->Run(static_cast<int>(4.9f / kFrame), kFrame);
    EXPECT_TRUE(VersionManager::Running());
    client_->Run(static_cast<int>(0.2f / kFrame), kFrame);
    EXPECT_FALSE(VersionManager::Running());
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(PlayerPrefs::GetString(VersionManager::kLastCheckKey), "2024-03-05");
    // The abandoned download was let go of rather than left to run into its own limit.
    EXPECT_TRUE(engine::http::HttpService::Current().WaitUntilSettled(30.0));
}

TEST_F(VersionCheck, TheFileIsDownloadedAtMostOncePerCalendarDay) {
    struct Case {
        const char* lastCheck;
        SystemClock::time_point now;
        bool downloads;
    };
    // The calendar date decides, not the hours passed: 23:59 on the stored day downloads nothing,
    // midnight a minute later does. A stored text that is no real date in the expected form, such
    // as 30 February, counts as no check at all.
    const Case table[] = {
        {"2024-03-05", At(2024, 3, 5, 0, 0), false},
        {"2024-03-05", At(2024, 3, 5, 23, 59), false},
        {"2024-03-05", At(2024, 3, 6, 0, 0), true},
        {"2024-03-05", At(2025, 1, 1), true},
        {"2024-03-05", At(2024, 3, 1), false},   // a stored date ahead of the clock
        {"03/05/24", At(2024, 3, 5), true},      // a date of another format counts as no check
        {"2024-02-30", At(2024, 3, 5), true},
        {"", At(2024, 3, 5), true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.lastCheck) + " at " + std::to_string(SystemClock::to_time_t(c.now)));
        NewClient("1.4.2");
        now_ = c.now;
        // Without a download the stored "1.5" shows the notice; the published 1.4.2 would not.
        Publish("1.4.2");
        PlayerPrefs::SetString(VersionManager::kLastCheckKey, c.lastCheck);
        PlayerPrefs::SetString(VersionManager::kLastOnlineVersionKey, "1.5");
        // The hit count grows from row to row, so only the difference belongs to this one.
        const int before = Downloads();
        RunCheck();
        EXPECT_EQ(Downloads() - before, c.downloads ? 1 : 0);
        // The second sign of the same thing: a download replaces the stored "1.5" with "1.4",
        // which is no newer than the application's own.
        EXPECT_EQ(NoticeShown(), !c.downloads);
    }
}

// Both runs share one client and thus its preferences, while each creates new objects, so the
// second notice is a fresh one. The last run comes 20 hours after the first download, less than a
// full day, and still downloads because the date has changed.
TEST_F(VersionCheck, TwoStartsOnOneDayDownloadOnceAndBothCompare) {
    Publish("1.5.0");
    RunCheck();
    EXPECT_TRUE(NoticeShown());
    now_ = At(2024, 3, 5, 18, 30);
    RunCheck();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Downloads(), 1);

    now_ = At(2024, 3, 6, 8, 0);
    RunCheck();
    EXPECT_EQ(Downloads(), 2);
    EXPECT_EQ(PlayerPrefs::GetString(VersionManager::kLastCheckKey), "2024-03-06");
}

TEST_F(VersionCheck, AnAddressOutsideTheVersionFilesPathIsNotFetched) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
    // The address points at the same server with another file name, so a fetch in spite of the
    // wrong path would show in the hit count.
    setenv(VersionFileLocation::kEnvironmentVariable, server_.Url("/palvine/other.txt").c_str(), 1);
    RunCheck();
    EXPECT_EQ(server_.Hits("/palvine/other.txt"), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TORVEX_VERSION_URL"), std::string::npos) << errors[0];
}

// The server never answers, so the check cannot end by itself here; what ends it is the
// destruction of its object, seen after the next frame. The download must settle as well, though
// no response ever arrives.
TEST_F(VersionCheck, DestroyingTheScreenMidwayEndsTheCheck) {
    server_.Serve(kVersionFile, LocalHttpServer::Response::Hang());
    StartCheck();
    ASSERT_TRUE(VersionManager::Running());
    engine::Object::Destroy(object_.get());
    client_->Step(kFrame);
    EXPECT_FALSE(VersionManager::Running());
    EXPECT_TRUE(engine::http::HttpService::Current().WaitUntilSettled(30.0));
}

// Here no frame is stepped in between: the check has to be over as soon as SetActive returns.
TEST_F(VersionCheck, DeactivatingTheScreenMidwayEndsTheCheck) {
    server_.Serve(kVersionFile, LocalHttpServer::Response::Hang());
    StartCheck();
    object_->SetActive(false);
    EXPECT_FALSE(VersionManager::Running());
}

// Uses the engine's own resource root, unlike the next test, and so covers the address that goes
// out with the game. Finding the prefix with rfind at position 0 means that the text starts with
// it.
TEST(VersionFileLocation, TheShippedAddressIsHttpsAndEndsInTheVersionFile) {
    engine::Engine client;
    const auto location = engine::Resources::Load<VersionFileLocation>(VersionFileLocation::kResourcePath);
    EXPECT_EQ(location->url.rfind("https://", 0), 0u) << location->url;
    EXPECT_TRUE(VersionFileLocation::IsVersionFileUrl(location->url));
}

TEST(VersionFileLocation, AnAddressElsewhereIsAnErrorNamingTheFile) {
    engine::Engine client;
    engine::Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
    try {
        // The load itself has to throw, so an address with the wrong ending is never handed to a
        // caller. The message must give both the asset at fault and the ending it should have had.
        engine::Resources::Load<VersionFileLocation>("Broken/VersionFileElsewhere");
        FAIL() << "loaded";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("VersionFileElsewhere"), std::string::npos) << message;
        EXPECT_NE(message.find("palvine/version.txt"), std::string::npos) << message;
    }
}

}  // namespace
