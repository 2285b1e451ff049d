/*
 * Polls the round timer from a routine that OnEnable starts and OnDisable stops, and writes the
 * remaining seconds to a text that each enabling blanks first.
 */
#include "game/hud/FewSecondsLeftUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/match/RoomTimer.h"

namespace torvex {

void FewSecondsLeftUI::Awake() { mRoomTimer = gameObject().GetComponent<RoomTimer>(); }

void FewSecondsLeftUI::OnEnable() {
    if (engine::ui::Text* text = _text.get()) text->text.clear();
    StartRoutine(Countdown());
}

void FewSecondsLeftUI::OnDisable() { StopAllRoutines(); }

engine::Routine FewSecondsLeftUI::Countdown() {
    auto secondsLeft = [this] {
        const RoomTimer* timer = mRoomTimer.get();
        // A missing timer reads as 0, which skips the slow wait and leaves the text untouched.
        return timer ? timer->TimeToRoundEnd() : 0;
    };
    while (secondsLeft() >= kCloseSeconds) co_await engine::Wait::Seconds(kFarInterval);
    // This loop does not go back to the slow wait; if the timer jumps above five again, the
    // clearing branch removes the old number.
    while (true) {
        const int t = secondsLeft();
        if (engine::ui::Text* text = _text.get()) {
            if (t >= 1 && t <= kShownSeconds) text->text = std::to_string(t);
            else if (t > kShownSeconds) text->text.clear();
        }
        co_await engine::Wait::Seconds(kCloseInterval);
    }
}

}  // namespace torvex
