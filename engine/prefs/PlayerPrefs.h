#pragma once
#include <string>
#include <string_view>

namespace engine {

// The current client's preferences: small integers, floats and texts by key.
//
// A write is visible at once; Save makes everything written so far durable in one transaction, and the
// store saves by itself when the application is paused and at a clean quit (its engine torn down). A key
// holds one kind of value: reading it as another kind gives the default.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // False when the file could not be written (logged); the writes stay pending.
    static bool Save();

    // Where the current client keeps its preferences; see PrefsStore::DefaultPath. Setting it saves to
    // the old file first; ":memory:" keeps nothing on disk (tests); empty restores the default.
    static void SetStorePath(std::string path);
    static std::string StorePath();
};

}  // namespace engine
