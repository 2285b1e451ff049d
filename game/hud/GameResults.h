#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace torvex {

// Shows the results screen within half a second of the match driver reaching Finished, never before.
class GameResults final : public engine::Behaviour {
public:
    static constexpr float kPollInterval = 0.5f;   // seconds of game time

    engine::Handle<engine::GameObject> _resultCanvas;

protected:
    void Start() override;

private:
    engine::Routine WaitingForTheEnd();
};

}  // namespace torvex
