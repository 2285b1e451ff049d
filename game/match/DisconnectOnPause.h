#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace torvex {

// Leaves the room service when the application goes to the background (except in offline play), so a
// phone that sleeps does not keep a seat in a room. Nothing happens on resume: during a match the match
// driver's connection check notices the loss.
class DisconnectOnPause final : public engine::Behaviour {
public:
    // Diagnostic that nothing starts: disconnects when the H key is pressed, checked every frame.
    engine::Routine Debug();

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace torvex
