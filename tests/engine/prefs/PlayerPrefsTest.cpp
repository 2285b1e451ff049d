/*
 * Writes preferences through one Engine and reads them back through another, to tell what is only
 * held in memory from what has reached the SQLite file. PlayerPrefs has static calls that act on
 * the current client, which is the one opened last unless On selects another for a single call.
 * Closing a client, pausing it and switching its store path all save, so several tests leave out
 * Save on purpose. The later tests damage the file before it is opened, or vary the environment
 * that picks the default path.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::PlayerPrefs;

// Each test gets a folder of its own; a client opens the test's store file.
class PlayerPrefsTest : public ::testing::Test {
protected:

    std::unique_ptr<Engine> OpenClient(const std::string& path) {
        // The engine comes first, because SetStorePath acts on the current client and would
        // otherwise reach another one.
        auto client = std::make_unique<Engine>();
        PlayerPrefs::SetStorePath(path);
        return client;
    }
    std::unique_ptr<Engine> OpenClient() { return OpenClient(path_); }

    template <class F>
    static auto On(Engine& client, F&& fn) {
        // The scope makes the given client current until fn has returned. Without it a call would
        // go to the client opened last.
        Engine::Scope scope(client);
        return fn();
    }

    void WriteFile(const std::string& path, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are in the file when the caller goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The order of these three members matters: folder_ refers to the path held by folderOfTest_,
    // and path_ is built from folder_.
    torvex::test::TempFolder folderOfTest_{"prefs"};
    const fs::path& folder_ = folderOfTest_.path();
    std::string path_ = (folder_ / "prefs.db").string();
};

TEST_F(PlayerPrefsTest, ValuesReadBackByTheirKindBeforeAndAfterAReopen) {
    // Each row fills exactly one of the three optionals. The filled one must read back; the two
    // left out must give the default.
    struct Written {
        std::string key;
        std::optional<int> i;
        std::optional<float> f;
        std::optional<std::string> s;
    };
    const std::vector<Written> table = {
        {"smallest", INT_MIN, {}, {}},
        {"largest", INT_MAX, {}, {}},
        {"tenth", {}, 0.1f, {}},
        {"negative", {}, -1234.5f, {}},
        {"huge", {}, INFINITY, {}},
        {"empty", {}, {}, ""},
        {"unicode", {}, {}, "Grüße, 世界"},
    };
    // Reads through whichever client is current, so the same checks serve the writer before saving
    // and the reader afterwards.
    auto check = [&] {
        for (const auto& w : table) {
            SCOPED_TRACE(w.key);
            EXPECT_TRUE(PlayerPrefs::HasKey(w.key));
            // No row stores 7, so a stored value cannot be mistaken for the default.
            if (w.i) { EXPECT_EQ(PlayerPrefs::GetInt(w.key, 7), *w.i); }
            if (w.f) { EXPECT_EQ(PlayerPrefs::GetFloat(w.key, 7.f), *w.f); }
            if (w.s) { EXPECT_EQ(PlayerPrefs::GetString(w.key, "default"), *w.s); }
            // Another kind than the one written reads as the default.
            if (!w.i) { EXPECT_EQ(PlayerPrefs::GetInt(w.key, 7), 7); }
            if (!w.f) { EXPECT_EQ(PlayerPrefs::GetFloat(w.key, 7.f), 7.f); }
            if (!w.s) { EXPECT_EQ(PlayerPrefs::GetString(w.key, "default"), "default"); }
        }
        // NaN is not equal to itself, so it cannot go through the equality checks of the table and
        // is tested apart.
        EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.f)));
        EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
        EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
        EXPECT_EQ(PlayerPrefs::GetFloat("absent", 0.5f), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("absent", "fallback"), "fallback");
    };
    {
        auto writer = OpenClient();
        for (const auto& w : table) {
            if (w.i) PlayerPrefs::SetInt(w.key, *w.i);
            if (w.f) PlayerPrefs::SetFloat(w.key, *w.f);
            if (w.s) PlayerPrefs::SetString(w.key, *w.s);
        }
        PlayerPrefs::SetFloat("nan", NAN);
        check();
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    // The writer was destroyed at the end of its block, so these values can only come from the
    // file.
    auto reader = OpenClient();
    check();
}

TEST_F(PlayerPrefsTest, RewritingAKeyWithAnotherKindReplacesIt) {
    {
        auto client = OpenClient();
        PlayerPrefs::SetString("k", "text");
        PlayerPrefs::Save();
        // The string is already in the file, so the new kind has to replace it there as well as in
        // memory, not stand beside it.
        PlayerPrefs::SetInt("k", 3);
        EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
        EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
        PlayerPrefs::Save();
    }
    auto reader = OpenClient();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
}

TEST_F(PlayerPrefsTest, AWriteIsVisibleAtOnceAndReachesTheFileWithSave) {
    auto writer = OpenClient();
    PlayerPrefs::SetInt("coins", 120);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);

    // Opened while the writer's value is still unsaved, so this client sees the file as it was,
    // without the key.
    auto early = OpenClient();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));

    // The early client is current at this point, so Save has to run in the writer's scope to write
    // the writer's value.
    On(*writer, [] { EXPECT_TRUE(PlayerPrefs::Save()); });
    // A third client is opened because it loads the file after the save.
    auto late = OpenClient();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
}

TEST_F(PlayerPrefsTest, PausingTheApplicationSaves) {
    auto writer = OpenClient();
    PlayerPrefs::SetString("nick", "Ada");
    writer->SetApplicationPaused(true);

    // The writer is still alive and Save was never called, so only the pause can have written the
    // value.
    auto reader = OpenClient();
    EXPECT_EQ(PlayerPrefs::GetString("nick"), "Ada");
}

TEST_F(PlayerPrefsTest, ACleanQuitSaves) {
    {
        auto writer = OpenClient();
        PlayerPrefs::SetFloat("volume", 0.25f);
    }
    // Save was not called here either; destroying the engine at the end of the block wrote the
    // value.
    auto reader = OpenClient();
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
}

TEST_F(PlayerPrefsTest, DeletedKeysAreGoneAtOnceAndAfterAReopen) {
    {
        auto client = OpenClient();
        for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
        PlayerPrefs::Save();
        PlayerPrefs::DeleteKey("b");
        // Deleting a key that does not exist must leave the others alone.
        PlayerPrefs::DeleteKey("never-written");
        EXPECT_FALSE(PlayerPrefs::HasKey("b"));
        EXPECT_TRUE(PlayerPrefs::HasKey("a"));
        PlayerPrefs::Save();
    }
    {
        auto client = OpenClient();
        EXPECT_TRUE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(PlayerPrefs::HasKey("b"));
        EXPECT_TRUE(PlayerPrefs::HasKey("c"));
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        // Written after DeleteAll but before the save. The deletion must remove the saved keys
        // without taking this one along, so the next client finds d and neither a nor c.
        PlayerPrefs::SetInt("d", 4);
        PlayerPrefs::Save();
    }
    auto client = OpenClient();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

TEST_F(PlayerPrefsTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
    // The text with the zero byte is given its length, 3 + 1 + 4 = 8, because a plain literal
    // would end at the zero. The others hold characters that mean something in SQL or in its
    // patterns and parameters.
    const std::vector<std::string> texts = {
        "'", "\"", "''; --", "a'); DROP TABLE prefs; --", "%_*", std::string("nul\0byte", 8), "?1",
    };
    {
        auto client = OpenClient();
        PlayerPrefs::SetInt("plain", 9);
        for (const auto& t : texts) PlayerPrefs::SetString(t, "value of " + t);
        PlayerPrefs::Save();
    }
    auto client = OpenClient();
    EXPECT_EQ(PlayerPrefs::GetInt("plain"), 9);
    for (const auto& t : texts) EXPECT_EQ(PlayerPrefs::GetString(t), "value of " + t) << t;
    // Had the key been cut at its zero byte, it would have been stored under this shorter name.
    EXPECT_FALSE(PlayerPrefs::HasKey("nul"));
}

TEST_F(PlayerPrefsTest, SwitchingTheStoreSavesTheOldOne) {
    const std::string other = (folder_ / "other.db").string();
    auto client = OpenClient();
    PlayerPrefs::SetInt("first", 1);
    // No Save comes before the switch, so the value found on returning to the first path shows
    // that switching wrote it.
    PlayerPrefs::SetStorePath(other);
    EXPECT_EQ(PlayerPrefs::StorePath(), other);
    EXPECT_FALSE(PlayerPrefs::HasKey("first"));
    PlayerPrefs::SetStorePath(path_);
    EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
}

TEST_F(PlayerPrefsTest, AnUnreadableStoreIsMovedAsideAndTheGameStartsWithDefaults) {
    // The make function of each row puts one kind of damage at path_, in a folder that has just
    // been emptied.
    struct Damage {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Damage> table = {
        {"bytes that are no database",
         [this] { WriteFile(path_, std::string(4096, 'x') + "not sqlite"); }},
        {"a folder where the file should be", [this] { fs::create_directories(path_); }},
        {"a database of another layout",
         [this] {
             // This is a valid SQLite file with a table called prefs, so opening it succeeds and
             // only the columns give it away.
             sqlite3* db = nullptr;
             sqlite3_open(path_.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"a store cut short",
         [this] {
             {
                 // The values alone take 2000 * 64 = 128000 bytes, so halving the file cuts off
                 // real data. The client closes first, which writes the store before it is
                 // resized.
                 auto client = OpenClient();
                 for (int i = 0; i < 2000; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(64, 'v'));
             }
             fs::resize_file(path_, fs::file_size(path_) / 2);
         }},
    };
    for (const auto& damage : table) {
        SCOPED_TRACE(damage.name);
        // Also removes the .corrupt file of the row before; if it stayed, the next one would be
        // moved to a numbered name and the checks below would fail.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        damage.make();

        std::vector<std::string> errors;
        {
            // OpenClient would not do here: the log sink has to be set after the engine exists but
            // before the store is opened, or the error could be missed.
            auto client = std::make_unique<Engine>();
            engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
                if (level == engine::LogLevel::Error) errors.emplace_back(message);
            });
            PlayerPrefs::SetStorePath(path_);
            EXPECT_EQ(PlayerPrefs::GetInt("key1", 5), 5);
            EXPECT_FALSE(PlayerPrefs::HasKey("x"));
            PlayerPrefs::SetInt("fresh", 1);
            // After the move a new store stands at the same path and takes writes as usual; the
            // reopened client below reads this value back.
            EXPECT_TRUE(PlayerPrefs::Save());
        }
        // Each kind of damage is reported exactly once, in a message that names both the store and
        // the place it was moved to.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path_), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("moved it to " + path_ + ".corrupt"), std::string::npos) << errors[0];
        EXPECT_TRUE(fs::exists(path_ + ".corrupt"));

        auto reopened = OpenClient();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(PlayerPrefsTest, AMovedAsideStoreNeverReplacesAnEarlierOne) {
    // The usual name is already taken, so the damaged store has to go to .corrupt.1, with its
    // bytes unchanged and the earlier file untouched.
    WriteFile(path_ + ".corrupt", "earlier");
    WriteFile(path_, std::string(2048, '\xff'));
    auto client = OpenClient();
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_EQ(ReadFile(path_ + ".corrupt"), "earlier");
    EXPECT_EQ(ReadFile(path_ + ".corrupt.1"), std::string(2048, '\xff'));
}

TEST_F(PlayerPrefsTest, TheDefaultStoreFollowsTheEnvironment) {
    // The paths are tried in this order: TORVEX_PREFS as it stands, then a folder under
    // XDG_DATA_HOME, then one under HOME. A relative XDG_DATA_HOME is passed over in favour of
    // HOME, and with none of them set the store lives in memory.
    struct Case {
        const char* prefs;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const std::vector<Case> table = {
        {"/tmp/chosen.db", "/data", "/home/ada", "/tmp/chosen.db"},
        {nullptr, "/data", "/home/ada", "/data/torvex/prefs.db"},
        {"", "/data", "/home/ada", "/data/torvex/prefs.db"},
        {nullptr, "relative/data", "/home/ada", "/home/ada/.local/share/torvex/prefs.db"},
        {nullptr, nullptr, "/home/ada", "/home/ada/.local/share/torvex/prefs.db"},
        {nullptr, nullptr, nullptr, ":memory:"},
    };
    auto set = [](const char* name, const char* value) {
        // A null value unsets the variable, so each row describes all three completely and nothing
        // carries over from the row before.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    // The value is copied into a string because the pointer from getenv may no longer hold once
    // the variable is changed.
    const char* home = std::getenv("HOME");
    const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    // One client serves all rows and never gets a path of its own, so StorePath has to follow the
    // environment each time it is asked.
    Engine client;
    for (const auto& c : table) {
        set("TORVEX_PREFS", c.prefs);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(PlayerPrefs::StorePath(), c.expected);
    }
    set("TORVEX_PREFS", nullptr);
    set("XDG_DATA_HOME", nullptr);
    set("HOME", savedHome ? savedHome->c_str() : nullptr);
}

}  // namespace
