/*
 * Spawns a separate navigation agent when the pawn attaches, copies its position and rotation onto
 * the pawn in every update, and raises the fire request each time. Detaching destroys the agent
 * again.
 */
#include "game/character/pawn/PawnDebugAI.h"

#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/character/pawn/PawnConfig.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/foundation/MyDebug.h"

namespace torvex {

void PawnDebugAI::OnAttached() {
    const bool on = MyDebug::IsAI && View->isMine;
    SetEnabled(on);
    // With no template the component stays enabled but has no agent, so Update returns at its
    // first check and never fires.
    if (!on || _agentTemplate.empty()) return;
    mShooting = engine::Handle<PawnShooting>(GetComponent<PawnShooting>());
    auto& agent = engine::Instantiate(_agentTemplate, transform().position(), transform().rotation());
    mAgent = engine::Handle<engine::GameObject>(&agent);
    if (auto* navigation = agent.GetComponent<engine::NavMeshAgent>())
        navigation->SetSpeed(engine::Resources::Load<PawnConfig>(PawnConfig::kResourcePath)->speed);
}

void PawnDebugAI::Update() {
    engine::GameObject* agent = mAgent.get();
    if (!agent || IsKilled()) return;
    transform().SetPositionAndRotation(agent->transform().position(), agent->transform().rotation());
    if (PawnShooting* shooting = mShooting.get()) shooting->FireRequested = true;
}

// The agent is an object of its own, not a child of the body, so it has to be destroyed here or it
// would walk on after this life ends.
void PawnDebugAI::OnDetached() {
    if (engine::GameObject* agent = mAgent.get()) engine::Object::Destroy(agent);
    mAgent.Reset();
}

}  // namespace torvex
