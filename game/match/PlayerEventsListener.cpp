/*
 * Collects the handler components of its object at waking, subscribes to the two event assets
 * while enabled, and passes each raised id to the matching handlers. The lists are filled once, so
 * a handler component added later is not called.
 */
#include "game/match/PlayerEventsListener.h"

#include "engine/core/GameObject.h"
#include "game/match/IDeathHandler.h"
#include "game/match/IFragHandler.h"

namespace torvex {

void PlayerEventsListener::Awake() {
    for (engine::Component* component : gameObject().GetComponents<engine::Component>()) {
        // The two tests are independent, so a component that implements both interfaces lands in
        // both lists.
        if (dynamic_cast<IDeathHandler*>(component)) mDeathHandlers.emplace_back(component);
        if (dynamic_cast<IFragHandler*>(component)) mFragHandlers.emplace_back(component);
    }
}

void PlayerEventsListener::OnEnable() {
    // Either asset may be unset; the other one is still relayed.
    if (GameEventInt* death = _death.get()) death->Fired.Add<&PlayerEventsListener::OnDeath>(this);
    if (GameEventInt* frag = _frag.get()) frag->Fired.Add<&PlayerEventsListener::OnFrag>(this);
    mSubscribed = true;
}

void PlayerEventsListener::OnDisable() {
    // Without a preceding OnEnable there is nothing to remove, and a repeated call does nothing.
    if (!mSubscribed) return;
    if (GameEventInt* death = _death.get()) death->Fired.Remove<&PlayerEventsListener::OnDeath>(this);
    if (GameEventInt* frag = _frag.get()) frag->Fired.Remove<&PlayerEventsListener::OnFrag>(this);
    mSubscribed = false;
}

void PlayerEventsListener::OnDeath(std::int32_t killerId) {
    // A handler destroyed since waking gives a null pointer, which dynamic_cast passes through as
    // null, so it is skipped.
    for (const auto& handler : mDeathHandlers)
        if (auto* target = dynamic_cast<IDeathHandler*>(handler.get())) target->OnDeath(killerId);
}

void PlayerEventsListener::OnFrag(std::int32_t victimId) {
    for (const auto& handler : mFragHandlers)
        if (auto* target = dynamic_cast<IFragHandler*>(handler.get())) target->OnFrag(victimId);
}

}  // namespace torvex
