/*
 * Lays out a modal settings window as a tree of widgets: a cover over the parent, a centred window
 * on it, two captioned sliders and a back button. A SettingsUI component on the cover receives the
 * settings and both sliders, and the whole tree is switched off as the last step.
 */
#include "game/scenes/SettingsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/DisableObjectOnClick.h"
#include "game/frontend/Settings.h"
#include "game/frontend/SettingsUI.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Color;
using engine::Vector2;

engine::GameObject& SettingsPanel::Build(engine::ui::RectTransform& parent, const engine::AssetRef<Settings>& settings) {
    // The dimmed cover takes every press, so nothing behind the panel reacts while it is open.
    auto& panel = SceneWidgets::Fill(parent, kPanel);
    panel.gameObject().AddComponent<engine::ui::Image>().color = Color(0.f, 0.f, 0.f, 0.7f);

    auto& window = SceneWidgets::Place(panel, "Window", Vector2(0.5f, 0.5f), Vector2(0.f, 0.f), Vector2(680.f, 440.f));
    window.gameObject().AddComponent<engine::ui::Image>().color = Color(0.12f, 0.14f, 0.2f, 1.f);
    SceneWidgets::Label(window, "Title", "SETTINGS", Vector2(0.5f, 1.f), Vector2(0.f, -24.f), Vector2(600.f, 60.f), 40);

    // y is the caption's offset from the window's top, and the slider goes 50 below it: y = -100
    // puts the slider at -150, clear of the next caption at -210.
    auto row = [&](const char* label, const char* slider, float y, Vector2 range) -> engine::ui::Slider& {
        auto& caption = SceneWidgets::Label(window, std::string(slider) + "Label", label, Vector2(0.5f, 1.f),
                                            Vector2(0.f, y), Vector2(560.f, 40.f), 26);
        caption.alignment = engine::ui::TextAnchor::MiddleLeft;
        return SceneWidgets::Slider(window, slider, Vector2(0.5f, 1.f), Vector2(0.f, y - 50.f), Vector2(560.f, 36.f), range);
    };
    auto& ui = panel.gameObject().AddComponent<SettingsUI>();
    ui._settings = settings;
    // The ranges are read through settings right here, so it must not be null.
    ui._soundVolumeSlider = &row("SOUND VOLUME", kSoundVolumeSlider, -100.f, settings->volumeRange);
    ui._touchSensitivity = &row("TOUCH SENSITIVITY", kTouchSensitivitySlider, -210.f, settings->touchSensitivityRange);

    auto& back = SceneWidgets::Panel(window, kBackButton, "BACK", Vector2(0.5f, 0.f), Vector2(0.f, 30.f),
                                     Vector2(260.f, 70.f), Color(0.2f, 0.35f, 0.55f, 1.f));
    // The target is the whole cover, not just the window: a cover left active would go on taking
    // presses.
    back.AddComponent<DisableObjectOnClick>()._go = &panel.gameObject();

    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

}  // namespace torvex
