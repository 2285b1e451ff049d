/*
 * Polls the round clock in a routine started on enable and stopped on disable, rewriting the text
 * only when the reading changes.
 */
#include "game/hud/TimeUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/match/RoomTimer.h"

namespace torvex {

std::string TimeUI::Format(int secondsLeft) {
    const int t = std::max(0, secondsLeft);
    char buffer[24];
    // Minutes do not roll over into hours: 3725 gives 62 and 5, so "62:05".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", t / 60, t % 60);
    return buffer;
}

void TimeUI::OnEnable() {
    mText = gameObject().GetComponent<engine::ui::Text>();
    StartRoutine(Updater());
}

void TimeUI::OnDisable() { StopAllRoutines(); }

engine::Routine TimeUI::Updater() {
    while (true) {
        if (const RoomTimer* timer = _timer.get()) {
            const int t = timer->TimeToRoundEnd();
            // An empty optional differs from every int, so the first reading always passes.
            if (t != mLastSecondsToEnd) {
                if (engine::ui::Text* text = mText.get()) text->text = Format(t);
                mLastSecondsToEnd = t;
            }
        }
        co_await engine::Wait::Seconds(kInterval);
    }
}

}  // namespace torvex
