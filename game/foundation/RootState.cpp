#include "game/foundation/RootState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace torvex {

void RootState::Start() {
    GameState::Start();
    SetEnabled(true);
}

// Exiting disables the root, so this runs once.
void RootState::LateUpdate() {
    if (!_initialState) {
        engine::Log::Error("RootState on \"" + gameObject().name() + "\" has no initial state");
        ForceExit();
        return;
    }
    TransitTo(*_initialState);
}

}  // namespace torvex
