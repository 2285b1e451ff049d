#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace torvex {

// One state of a hierarchical state machine made of components. A state is active exactly while its
// component is enabled; the states on this object and below it in the hierarchy are its sub-states, and
// entering a state enters its first sub-state. Every state disables itself when it starts, so only the
// path that RootState enters stays active.
class GameState : public engine::Behaviour {
public:
    // Enables this state, disables its sub-states and enters the first of them.
    virtual void OnEnter();
    // Disables this state and every sub-state, exiting the active ones.
    virtual void OnExit();
    void ForceExit() { OnExit(); }
    void TransitTo(GameState& newState);

protected:
    void Awake() override;
    void Start() override;

    // Every GameState on this object and its active descendants, depth first, the object's own
    // components first, without this one. Disabled components are included.
    std::vector<engine::Handle<GameState>> mSubStates;

private:
    // Two states on one object are each other's sub-state, so entering or exiting can come back round
    // to a state that is already on the way; the flags stop that second visit.
    bool mEntering = false;
    bool mExiting = false;
};

}  // namespace torvex
