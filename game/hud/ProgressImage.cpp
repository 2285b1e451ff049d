/*
 * Fills an image by the share of game time elapsed since StartCountdown; the component's enabled
 * flag doubles as the running state, as Update works only while it is set.
 */
#include "game/hud/ProgressImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace torvex {

engine::ui::Image* ProgressImage::Image() {
    // The lookup is repeated while the handle is empty, so callers need not wait for Start.
    if (!mImage) mImage = engine::Handle<engine::ui::Image>(GetComponentInChildren<engine::ui::Image>(true));
    return mImage.get();
}

void ProgressImage::Start() {
    SetEnabled(false);
    if (engine::ui::Image* image = Image()) {
        image->SetEnabled(false);
        image->SetFillAmount(0.f);
    }
}

void ProgressImage::StartCountdown(float duration) {
    if (engine::ui::Image* image = Image()) image->SetEnabled(true);
    mStartTime = engine::Time::time();
    mDuration = duration;
    SetEnabled(true);
    // Stopping here keeps Update from ever dividing by a duration of 0.
    if (!(duration > 0.f)) StopCountdown();
}

void ProgressImage::Update() {
    const float fill = (engine::Time::time() - mStartTime) / mDuration;
    // 2 s into a 4 s countdown gives 0.5; a late frame at 4.1 s gives 1.025 and is held at 1.
    if (engine::ui::Image* image = Image()) image->SetFillAmount(fill < 1.f ? fill : 1.f);
    if (fill >= 1.f) StopCountdown();
}

void ProgressImage::StopCountdown() {
    SetEnabled(false);
    if (engine::ui::Image* image = Image()) {
        image->SetFillAmount(0.f);
        image->SetEnabled(false);
    }
}

}  // namespace torvex
