#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshAgent.h"

namespace torvex {

// A test walker: every 3 s its navigation agent heads for a random mesh point within 20 m.
class Dummy final : public engine::Behaviour {
public:
    static constexpr float kInterval = 3.f;
    static constexpr float kRadius = 20.f;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Wandering();

    engine::Handle<engine::NavMeshAgent> mAgent;
};

}  // namespace torvex
