#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace torvex {

// The one full-screen cover of the process, with two loading spinners and a tip text. The first
// instance is kept across every scene load; later ones (a scene that holds one loaded again) destroy
// themselves. One fade runs at a time: a new fade stops the running one and starts from fully clear
// (fade-in) or fully covered (fade-out), not from where the other stopped.
class ScreenFading final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Image> _panel;       // its alpha is faded
    engine::Handle<engine::ui::Image> _progress;    // spinners
    engine::Handle<engine::ui::Image> _progress2;
    engine::Handle<engine::ui::Text> TipText;       // may be empty

    static inline engine::PerClient<engine::Handle<ScreenFading>> Instance;
    // Whether the tip shows when a fade ends or a fade-out is asked for.
    static inline engine::PerClient<bool> TipOn{false};

    // Covers the screen over `duration` seconds (0: at once) and starts the spinners. The level name is
    // not used.
    void FadeIn(float duration, std::string_view levelNameToWaitFor = {});
    // Uncovers a covered screen over `duration` seconds (0: at once); on a clear screen only the tip's
    // visibility is updated.
    void FadeOut(float duration);

protected:
    void Awake() override;

private:
    engine::Routine Fading(float duration, bool fadeIn);
    engine::Routine LoadingIndication();
    void SetPanelAlpha(float alpha);
    void ShowTip(bool shown);
    void SetSpinners(float angle, float angle2);
    void EnableSpinners(bool enabled);

    engine::RoutineHandle mCurrentFadingCoroutine;
    bool mFadingOut = false;
};

}  // namespace torvex
