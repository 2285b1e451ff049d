/*
 * Links two optional event assets to wired responses, one without an argument and one passing its
 * string on, from OnEnable until OnDisable.
 */
#include "game/foundation/GameEventListener.h"

namespace torvex {

void GameEventListener::OnEnable() {
    // The typed constants each select one of the two OnFired overloads.
    if (_gameEvent) _gameEvent->Fired.Add<kOnFired>(this);
    if (_gameEventString) _gameEventString->Fired.Add<kOnFiredString>(this);
}

void GameEventListener::OnDisable() {
    if (_gameEvent) _gameEvent->Fired.Remove<kOnFired>(this);
    if (_gameEventString) _gameEventString->Fired.Remove<kOnFiredString>(this);
}

void GameEventListener::OnFired() { _actionToInvoke.Invoke(); }

void GameEventListener::OnFired(const std::string& param) { _actionToInvokeString.Invoke(param); }

}  // namespace torvex
