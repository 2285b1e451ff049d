#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

class PawnShooting;

// An automated client's pawn: a navigation agent walks the level and the pawn follows it, firing all
// the time. Runs only on the local player's own pawn while MyDebug::IsAI is on, which it never is in
// the game; otherwise it switches itself off at attach.
class PawnDebugAI final : public PawnComponent {
public:
    // The template of the agent's object (it carries an engine::NavMeshAgent).
    std::string _agentTemplate;

    void OnAttached() override;
    void OnDetached() override;

protected:
    void Update() override;

private:
    engine::Handle<engine::GameObject> mAgent;
    engine::Handle<PawnShooting> mShooting;
};

}  // namespace torvex
