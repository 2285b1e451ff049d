#include "game/foundation/GameState.h"

#include "engine/core/GameObject.h"

namespace torvex {

void GameState::Awake() {
    mSubStates.clear();
    for (GameState* state : gameObject().GetComponentsInChildren<GameState>(false))
        if (state != this) mSubStates.emplace_back(state);
}

void GameState::Start() { SetEnabled(false); }

void GameState::OnEnter() {
    if (mEntering) return;
    mEntering = true;
    SetEnabled(true);
    // A sub-state that is being entered further up the chain is one of this state's ancestors on the
    // path; it stays enabled.
    for (auto& state : mSubStates)
        if (state && !state->mEntering) state->SetEnabled(false);
    for (auto& state : mSubStates) {
        if (!state) continue;
        state->OnEnter();
        break;
    }
    mEntering = false;
}

void GameState::OnExit() {
    if (mExiting) return;
    mExiting = true;
    SetEnabled(false);
    for (auto& state : mSubStates) {
        if (!state) continue;
        if (state->enabled()) state->OnExit();
        if (state) state->SetEnabled(false);
    }
    mExiting = false;
}

void GameState::TransitTo(GameState& newState) {
    OnExit();
    newState.OnEnter();
}

}  // namespace torvex
