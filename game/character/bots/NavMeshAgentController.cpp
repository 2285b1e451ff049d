/*
 * A routine started in Start looks up the agent and then alternates between choosing a goal and
 * waiting. The choice is made before the wait, so the first goal is set without delay.
 */
#include "game/character/bots/NavMeshAgentController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

namespace torvex {

void NavMeshAgentController::Start() { StartRoutine(Wandering()); }

engine::Routine NavMeshAgentController::Wandering() {
    mAgent = engine::Handle<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    while (true) {
        MoveToRandomPosition();
        co_await engine::Wait::Seconds(kInterval);
    }
}

void NavMeshAgentController::MoveToRandomPosition() {
    engine::NavMeshAgent* agent = mAgent.get();
    if (!agent) return;
    engine::NavMeshHit hit;
    const engine::Vector3 around = transform().position() + engine::Random::insideUnitSphere() * kRadius;
    // The mask has just the walkable area's bit set, so points on other areas are not accepted as
    // goals.
    if (engine::NavMesh::SamplePosition(around, kRadius, hit, 1 << engine::NavMesh::WalkableArea))
        agent->SetDestination(hit.position);
}

}  // namespace torvex
