#pragma once
#include "engine/core/Handle.h"
#include "game/foundation/GameState.h"

namespace torvex {

// The top of a state tree: the one state active when the scene begins. In its first late step, after
// every state has started (and so disabled itself), it exits and enters the initial state.
class RootState final : public GameState {
public:
    engine::Handle<GameState> _initialState;   // set by the scene builder

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace torvex
