#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshAgent.h"

namespace torvex {

// A test walker: every 3 s its navigation agent heads for a random walkable mesh point within 40 m;
// when none is found it keeps its current goal.
class NavMeshAgentController final : public engine::Behaviour {
public:
    static constexpr float kInterval = 3.f;
    static constexpr float kRadius = 40.f;

    void MoveToRandomPosition();

protected:
    void Start() override;

private:
    engine::Routine Wandering();

    engine::Handle<engine::NavMeshAgent> mAgent;
};

}  // namespace torvex
