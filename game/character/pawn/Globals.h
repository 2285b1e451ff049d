#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"

namespace torvex {

// The match scene's on-screen weapon buttons that the local player's shooting shows and hides. Either
// may be absent (a scene without touch controls); the shooting then leaves that button alone.
class Globals final : public engine::Behaviour {
public:
    // The last Globals that woke; never cleared (reads null once that one is destroyed).
    static inline engine::PerClient<engine::Handle<Globals>> Instance;

    // Shown only while the local pawn has more than one weapon to cycle through.
    engine::Handle<engine::GameObject> ChangeWeaponButton;
    // Shown only while a reload would make a difference.
    engine::Handle<engine::GameObject> ReloadButtonParent;

protected:
    void Awake() override;
};

}  // namespace torvex
