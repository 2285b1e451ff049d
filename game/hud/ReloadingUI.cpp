/*
 * Passes reload events on to the ProgressImage on the same object and keeps no timing of its own;
 * without that component the events do nothing.
 */
#include "game/hud/ReloadingUI.h"

#include "engine/core/GameObject.h"
#include "game/hud/ProgressImage.h"

namespace torvex {

void ReloadingUI::Awake() { mCountdown = engine::Handle<ProgressImage>(GetComponent<ProgressImage>()); }

void ReloadingUI::OnReloadingStarted(float duration) {
    if (ProgressImage* countdown = mCountdown.get()) countdown->StartCountdown(duration);
}

void ReloadingUI::OnReloadingFinished() {
    if (ProgressImage* countdown = mCountdown.get()) countdown->StopCountdown();
}

void ReloadingUI::OnLocalPlayerDied() { OnReloadingFinished(); }

// Relies on ProgressImage being enabled just while it counts.
bool ReloadingUI::IsCountingDown() const { return mCountdown && mCountdown->enabled(); }

}  // namespace torvex
