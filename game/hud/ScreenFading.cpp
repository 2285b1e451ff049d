#include "game/hud/ScreenFading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace torvex {

namespace {
constexpr float kSpinnerDegreesPerSecond = 360.f;
constexpr float kSecondSpinnerStart = 180.f;
}  // namespace

void ScreenFading::Awake() {
    if (!*Instance) {
        *Instance = this;
        EnableSpinners(false);
        if (_panel) _panel->gameObject().SetActive(false);
        engine::Object::DontDestroyOnLoad(&gameObject());
    } else if (!Instance->Is(this)) {
        engine::Object::Destroy(&gameObject());
    }
}

void ScreenFading::FadeIn(float duration, std::string_view /*levelNameToWaitFor*/) {
    SetSpinners(0.f, kSecondSpinnerStart);
    // Started before the running fade is stopped: during a fade-out it sees the flag and ends at once.
    StartRoutine(LoadingIndication());
    if (mCurrentFadingCoroutine.running()) StopRoutine(mCurrentFadingCoroutine);
    mCurrentFadingCoroutine = StartRoutine(Fading(duration, true));
}

void ScreenFading::FadeOut(float duration) {
    ShowTip(*TipOn);
    if (!_panel || !_panel->gameObject().activeInHierarchy()) return;
    if (mCurrentFadingCoroutine.running()) StopRoutine(mCurrentFadingCoroutine);
    mCurrentFadingCoroutine = StartRoutine(Fading(duration, false));
}

// The alpha steps by frame time / duration from the call's own frame on, and the last step overshoots
// past 1 or below 0 (the display clamps it). A duration of 0 is fully covered or clear at once.
engine::Routine ScreenFading::Fading(float duration, bool fadeIn) {
    ShowTip(false);
    mFadingOut = !fadeIn;
    float alpha = fadeIn ? 0.f : 1.f;
    if (_panel) _panel->gameObject().SetActive(true);
    while ((fadeIn && alpha <= 1.f) || (!fadeIn && alpha >= 0.f)) {
        if (!(duration > 0.f)) {
            SetPanelAlpha(fadeIn ? 1.f : 0.f);
            co_await engine::Wait::Frame();
            break;
        }
        const float step = engine::Time::deltaTime() / duration;
        alpha += fadeIn ? step : -step;
        SetPanelAlpha(alpha);
        co_await engine::Wait::Frame();
    }
    ShowTip(*TipOn);
    if (!fadeIn) {
        mFadingOut = false;
        if (_panel) _panel->gameObject().SetActive(false);
    }
}

// Both spinners turn a full turn a second in opposite directions until the panel is disabled or a
// fade-out begins.
engine::Routine ScreenFading::LoadingIndication() {
    EnableSpinners(true);
    float angle = 0.f;
    float angle2 = kSecondSpinnerStart;
    while (true) {
        if ((_panel && !_panel->enabled()) || mFadingOut) {
            EnableSpinners(false);
            co_return;
        }
        const float turn = kSpinnerDegreesPerSecond * engine::Time::deltaTime();
        angle += turn;
        angle2 -= turn;
        SetSpinners(angle, angle2);
        co_await engine::Wait::Frame();
    }
}

void ScreenFading::SetPanelAlpha(float alpha) {
    if (_panel) _panel->color.a = alpha;
}

void ScreenFading::ShowTip(bool shown) {
    if (TipText) TipText->gameObject().SetActive(shown);
}

void ScreenFading::SetSpinners(float angle, float angle2) {
    if (_progress) _progress->transform().SetLocalRotation(engine::Quaternion::Euler(0.f, 0.f, angle));
    if (_progress2) _progress2->transform().SetLocalRotation(engine::Quaternion::Euler(0.f, 0.f, angle2));
}

void ScreenFading::EnableSpinners(bool enabled) {
    if (_progress) _progress->SetEnabled(enabled);
    if (_progress2) _progress2->SetEnabled(enabled);
}

}  // namespace torvex
