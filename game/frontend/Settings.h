#pragma once
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/math/Vector2.h"

namespace torvex {

// The player's settings, shared for the process: sound volume, music volume (stored, drives nothing)
// and the look sensitivity of the touch area. Loading reads the stored values and applies them, so they
// hold from the first frame of any scene that references the asset.
//
// The asset file holds the ranges of the settings panel's sliders; a stored value that is not a number
// or lies outside its slider's range (a damaged or foreign store) takes the default instead.
class Settings final : public engine::Asset {
public:
    static constexpr std::string_view kResourcePath = "Settings";
    static constexpr std::string_view kSoundVolumeKey = "settings_sfxVolume";
    static constexpr std::string_view kMusicVolumeKey = "settings_musicVolume";
    static constexpr std::string_view kTouchSensitivityKey = "settings_touchSensitivity";
    static constexpr float kDefaultSoundVolume = 1.f;
    static constexpr float kDefaultMusicVolume = 1.f;
    static constexpr float kDefaultTouchSensitivity = 100.f;

    float SoundVolume = kDefaultSoundVolume;
    float MusicVolume = kDefaultMusicVolume;
    float TouchSensitivity = kDefaultTouchSensitivity;

    // Slider ranges (min, max), from the asset file; the volumes share one.
    engine::Vector2 volumeRange{0.f, 1.f};
    engine::Vector2 touchSensitivityRange{20.f, 300.f};

    // The process's one instance, loaded (and applied) on first use.
    static engine::AssetRef<Settings> Shared();

    void Read(engine::AssetReader& reader) override;
    void OnEnable() override { Load(); }

    void Load();
    void Apply();
    void OnSettingsChanged();

private:
    static float ReadStored(std::string_view key, float defaultValue, engine::Vector2 range);
};

}  // namespace torvex
