#pragma once
#include "engine/core/Behaviour.h"
#include "game/foundation/GameEvents.h"

namespace torvex {

// Base of components that react to the hub's kill and spawn events by overriding handlers. Subscribed
// from Awake to OnDestroy, also while disabled; a subclass overriding either calls the base.
class KillListener : public engine::Behaviour {
protected:
    using PlayerRecord = GameEvents::PlayerRecord;

    void Awake() override;
    void OnDestroy() override;

    virtual void OnLocalPlayerWasKilledBy(int /*killerId*/) {}
    virtual void OnLocalPlayerSpawned() {}
    virtual void OnLocalPlayerDidKill() {}
    virtual void OnSomeoneWasKilled(PlayerRecord /*victim*/, PlayerRecord /*killer*/) {}
};

}  // namespace torvex
