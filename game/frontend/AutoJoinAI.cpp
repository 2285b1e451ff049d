/*
 * On an automated client, raises the battle button's click event after a random delay in whole
 * seconds.
 */
#include "game/frontend/AutoJoinAI.h"

#include "engine/core/Random.h"
#include "game/foundation/MyDebug.h"

namespace torvex {

void AutoJoinAI::Start() {
    if (MyDebug::IsAI) StartRoutine(PressingLater());
}

engine::Routine AutoJoinAI::PressingLater() {
    co_await engine::Wait::Seconds(static_cast<float>(engine::Random::Range(1, 15)));
    // Looked up after the wait, since the button may be gone by then.
    if (engine::ui::Button* button = _battleButton.get()) button->onClick.Raise();
}

}  // namespace torvex
