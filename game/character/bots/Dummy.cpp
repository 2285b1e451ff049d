/*
 * Looks up the agent once in Awake, then a routine started in Start gives it a new goal after each
 * wait, measured from wherever the object stands by then.
 */
#include "game/character/bots/Dummy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

namespace torvex {

void Dummy::Awake() { mAgent = engine::Handle<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>()); }

void Dummy::Start() { StartRoutine(Wandering()); }

engine::Routine Dummy::Wandering() {
    while (true) {
        // Waiting first keeps the `continue` for a missing agent from spinning: each pass suspends
        // here.
        co_await engine::Wait::Seconds(kInterval);
        engine::NavMeshAgent* agent = mAgent.get();
        if (!agent) continue;
        engine::NavMeshHit hit;
        const engine::Vector3 around = transform().position() + engine::Random::insideUnitSphere() * kRadius;
        if (engine::NavMesh::SamplePosition(around, kRadius, hit)) agent->SetDestination(hit.position);
    }
}

}  // namespace torvex
