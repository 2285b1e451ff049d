#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace torvex {

class PawnMovement;

// Copies the touch controls' axes and the held jump button into the local pawn's movement command once
// per frame. One in the match, on the pawns' parent object or above it; the local pawn's movement
// hands its body over at attach.
//
// It runs in the Early group, before the movement; the controls write their axes in their own
// (Default) steps, so the copy carries the values of the previous frame.
class LocalPlayerInput final : public engine::Behaviour {
public:
    LocalPlayerInput() : Behaviour(engine::ExecutionGroup::Early) {}

    // Takes the movement of the given body; a body without one (or nullptr) stops the copy.
    void SetLocalPlayer(engine::GameObject* body);

protected:
    void Update() override;

private:
    engine::Handle<PawnMovement> mLocalPlayerMovement;
};

}  // namespace torvex
