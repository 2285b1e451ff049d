/*
 * Moves the three settings between their fields, PlayerPrefs and the code that uses them. Load and
 * Apply both end in OnSettingsChanged, which hands the sound volume to the audio listener and the
 * sensitivity to the touch area. Load checks stored values against the ranges, so Read must have
 * filled those in before Load runs.
 */
#include "game/frontend/Settings.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/TouchArea.h"

namespace torvex {

using engine::PlayerPrefs;

namespace {
// A range must hold its setting's default, which is what a bad stored value falls back to.
void ReadRange(engine::AssetReader& reader, std::string_view field, engine::Vector2& range, float defaultValue) {
    reader.Field(field, range);
    if (!std::isfinite(range.x) || !std::isfinite(range.y) || !(range.x < range.y))
        reader.Fail(field, "must be two finite numbers, the smaller first");
    // The sensitivity's default is 100, so a range of 120 to 300 fails here.
    if (!(defaultValue >= range.x && defaultValue <= range.y)) reader.Fail(field, "must hold the setting's default");
}
}  // namespace

engine::AssetRef<Settings> Settings::Shared() { return engine::Resources::Load<Settings>(kResourcePath); }

void Settings::Read(engine::AssetReader& reader) {
    ReadRange(reader, "volumeRange", volumeRange, kDefaultSoundVolume);
    ReadRange(reader, "touchSensitivityRange", touchSensitivityRange, kDefaultTouchSensitivity);
}

float Settings::ReadStored(std::string_view key, float defaultValue, engine::Vector2 range) {
    const float value = PlayerPrefs::GetFloat(key, defaultValue);
    // Both bounds are accepted. An outside value is not clamped: with the range 20 to 300, a
    // stored 500 gives the default 100, not 300.
    return value >= range.x && value <= range.y ? value : defaultValue;   // false for NaN as well
}

void Settings::Load() {
    SoundVolume = ReadStored(kSoundVolumeKey, kDefaultSoundVolume, volumeRange);
    MusicVolume = ReadStored(kMusicVolumeKey, kDefaultMusicVolume, volumeRange);
    TouchSensitivity = ReadStored(kTouchSensitivityKey, kDefaultTouchSensitivity, touchSensitivityRange);
    OnSettingsChanged();
}

// Takes the fields as they stand; the range check is made on loading.
void Settings::Apply() {
    PlayerPrefs::SetFloat(kSoundVolumeKey, SoundVolume);
    PlayerPrefs::SetFloat(kMusicVolumeKey, MusicVolume);
    PlayerPrefs::SetFloat(kTouchSensitivityKey, TouchSensitivity);
    PlayerPrefs::Save();
    OnSettingsChanged();
}

void Settings::OnSettingsChanged() {
    engine::AudioListener::SetVolume(SoundVolume);
    *TouchArea::Sensitivity = TouchSensitivity;
}

}  // namespace torvex
