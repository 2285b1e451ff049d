/*
 * Hides the result canvas at start, then polls the match state in a routine and shows the canvas
 * once it reads Finished.
 */
#include "game/hud/GameResults.h"

#include "game/match/GameManager.h"

namespace torvex {

void GameResults::Start() { StartRoutine(WaitingForTheEnd()); }

engine::Routine GameResults::WaitingForTheEnd() {
    if (engine::GameObject* canvas = _resultCanvas.get()) canvas->SetActive(false);
    while (GameManager::State() != GameManager::GameState::Finished) co_await engine::Wait::Seconds(kPollInterval);
    if (engine::GameObject* canvas = _resultCanvas.get()) canvas->SetActive(true);
}

}  // namespace torvex
