/*
 * Shows the latest message handed to ShowMessage through one routine that polls mDirty. An idle
 * poll comes every 0.5 s, so a message may wait that long, and of several arriving in between only
 * the last is seen.
 */
#include "game/hud/ScreenMessageUI.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace torvex {

void ScreenMessageUI::ShowMessage(const std::string& message) {
    if (message.empty() || !isActiveAndEnabled()) return;
    mMessage = message;
    mDirty = true;
}

void ScreenMessageUI::SetText(const std::string& text) {
    if (engine::ui::Text* label = _text.get()) label->text = text;
}

void ScreenMessageUI::OnEnable() {
    mDirty = false;
    mMessage.clear();
    SetText("");
    StartRoutine(Showing());
}

void ScreenMessageUI::OnDisable() {
    SetText("");
    StopAllRoutines();
}

engine::Routine ScreenMessageUI::Showing() {
    while (true) {
        if (!mDirty) {
            co_await engine::Wait::Seconds(kIdleInterval);
            continue;
        }
        SetText(mMessage);
        // Cleared before the wait, so that a message arriving meanwhile sets it again and ends the
        // wait early.
        mDirty = false;
        const float until = engine::Time::time() + kShowSeconds;
        while (engine::Time::time() < until && !mDirty) co_await engine::Wait::Frame();
        SetText("");
    }
}

}  // namespace torvex
