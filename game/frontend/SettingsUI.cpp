/*
 * Copies the settings into the sliders when the panel is enabled and takes slider changes back
 * while it is open. Both handlers write into the shared settings asset, and disabling the panel
 * calls Apply, which stores whatever they left there.
 */
#include "game/frontend/SettingsUI.h"

#include "engine/ui/Slider.h"
#include "game/frontend/Settings.h"

namespace torvex {

void SettingsUI::OnEnable() {
    Settings* settings = _settings.get();
    if (!settings) return;
    // Shown before listening, so showing the values raises no change.
    if (engine::ui::Slider* sound = _soundVolumeSlider.get()) {
        sound->SetValueWithoutNotify(settings->SoundVolume);
        sound->onValueChanged.Add<&SettingsUI::OnSoundVolumeChanged>(this);
    }
    if (engine::ui::Slider* sensitivity = _touchSensitivity.get()) {
        sensitivity->SetValueWithoutNotify(settings->TouchSensitivity);
        sensitivity->onValueChanged.Add<&SettingsUI::OnTouchSensitivityChanged>(this);
    }
}

void SettingsUI::OnDisable() {
    if (engine::ui::Slider* sound = _soundVolumeSlider.get()) sound->onValueChanged.Remove<&SettingsUI::OnSoundVolumeChanged>(this);
    if (engine::ui::Slider* sensitivity = _touchSensitivity.get())
        sensitivity->onValueChanged.Remove<&SettingsUI::OnTouchSensitivityChanged>(this);
    if (Settings* settings = _settings.get()) settings->Apply();
}

void SettingsUI::OnSoundVolumeChanged(float value) {
    if (Settings* settings = _settings.get()) {
        settings->SoundVolume = value;
        settings->Apply();
    }
}

void SettingsUI::OnTouchSensitivityChanged(float value) {
    // The value waits in the field until the next Apply, which comes from closing the panel or
    // from moving the sound slider, since Apply covers all three settings.
    if (Settings* settings = _settings.get()) settings->TouchSensitivity = value;
}

}  // namespace torvex
