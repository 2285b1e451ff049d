#pragma once
#include "engine/core/Asset.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace torvex {

class Settings;

// The settings panel: sound volume and touch sensitivity sliders over a dimmed screen, and a back
// button that deactivates the panel, which stores and applies the settings. Built inactive over the
// whole of `parent`; whoever opens it activates the returned object.
class SettingsPanel {
public:
    SettingsPanel() = delete;

    static constexpr const char* kPanel = "SettingsPanel";
    static constexpr const char* kSoundVolumeSlider = "SoundVolumeSlider";
    static constexpr const char* kTouchSensitivitySlider = "TouchSensitivitySlider";
    static constexpr const char* kBackButton = "SettingsBackButton";

    static engine::GameObject& Build(engine::ui::RectTransform& parent, const engine::AssetRef<Settings>& settings);
};

}  // namespace torvex
