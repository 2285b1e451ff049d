/*
 * Forwards preference calls to the store that PrefsStore::Current returns, asked for anew on each
 * call, so no state lives here. Reads go through FindAs, which turns both an absent key and a
 * value of another kind into null; the getter then picks its default.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

// Kinds are not converted: after SetInt("volume", 1), GetFloat("volume", 0.5f) returns 0.5. The
// pointer leads into the store's own data, so the getters copy from it at once.
template <class T>
const T* FindAs(std::string_view key) {
    const PrefValue* value = PrefsStore::Current().Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = FindAs<int>(key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = FindAs<float>(key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { PrefsStore::Current().Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { PrefsStore::Current().Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore::Current().Set(key, std::string(value));
}

// True for a value of whatever kind, so a typed getter may still return its default.
bool PlayerPrefs::HasKey(std::string_view key) { return PrefsStore::Current().Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(std::string_view key) { PrefsStore::Current().Delete(key); }
void PlayerPrefs::DeleteAll() { PrefsStore::Current().DeleteAll(); }
bool PlayerPrefs::Save() { return PrefsStore::Current().Save(); }

void PlayerPrefs::SetStorePath(std::string path) { PrefsStore::Current().SetPath(std::move(path)); }
std::string PlayerPrefs::StorePath() { return PrefsStore::Current().path(); }

}  // namespace engine
