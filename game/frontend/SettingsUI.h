#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Slider;
}

namespace torvex {

class Settings;

// The settings panel's two sliders. The sound slider applies and stores every value at once, so the
// volume follows the finger; the sensitivity takes effect and is stored when the panel goes away.
class SettingsUI final : public engine::Behaviour {
public:
    engine::AssetRef<Settings> _settings;
    engine::Handle<engine::ui::Slider> _touchSensitivity;
    engine::Handle<engine::ui::Slider> _soundVolumeSlider;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSoundVolumeChanged(float value);
    void OnTouchSensitivityChanged(float value);
};

}  // namespace torvex
