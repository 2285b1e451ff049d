/*
 * Ties four virtual handlers to the hub's events from Awake to OnDestroy, so a subclass overrides
 * just the ones it needs.
 */
#include "game/foundation/KillListener.h"

namespace torvex {

// The member pointers are virtual, so each subscription calls the most-derived override.
void KillListener::Awake() {
    // Uses the event that carries the killer's id, not LocalPlayerWasKilled, which the hub raises
    // just before it.
    GameEvents::LocalPlayerWasKilledBy->Add<&KillListener::OnLocalPlayerWasKilledBy>(this);
    GameEvents::LocalPlayerDidKill->Add<&KillListener::OnLocalPlayerDidKill>(this);
    GameEvents::LocalPlayerSpawned->Add<&KillListener::OnLocalPlayerSpawned>(this);
    GameEvents::AnyPlayerKilled->Add<&KillListener::OnSomeoneWasKilled>(this);
}

void KillListener::OnDestroy() {
    // Each Add in Awake needs its matching Remove here, because the hub's lists outlive the scene.
    GameEvents::LocalPlayerWasKilledBy->Remove<&KillListener::OnLocalPlayerWasKilledBy>(this);
    GameEvents::LocalPlayerDidKill->Remove<&KillListener::OnLocalPlayerDidKill>(this);
    GameEvents::LocalPlayerSpawned->Remove<&KillListener::OnLocalPlayerSpawned>(this);
    GameEvents::AnyPlayerKilled->Remove<&KillListener::OnSomeoneWasKilled>(this);
}

}  // namespace torvex
