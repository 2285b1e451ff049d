/*
 * Relays the hub's player notifications to the handler components on its own object and those
 * below it. Handlers are collected once at waking, into one list per kind of notification, while
 * the subscriptions last only as long as the object is enabled. If the hub is destroyed these
 * subscriptions go with it, and they return only when this component is enabled again.
 */
#include "game/match/QuorelEventDispatcher.h"

#include "engine/core/GameObject.h"
#include "game/match/QuorelCallbacks.h"

namespace torvex {

namespace {
template <class T>
std::vector<engine::Handle<T>> Collect(const engine::GameObject& root) {
    // Handles instead of plain pointers, so that a handler destroyed later reads as empty and does
    // not dangle.
    std::vector<engine::Handle<T>> handles;
    for (T* handler : root.GetComponentsInChildren<T>(true)) handles.emplace_back(handler);
    return handles;
}
}  // namespace

void QuorelEventDispatcher::Awake() {
    // A component that implements several of the interfaces enters several lists; one added after
    // waking enters none.
    mJoinHandlers = Collect<IPlayerJoinedHandler>(gameObject());
    mLeftHandlers = Collect<IPlayerLeftHandler>(gameObject());
    mPropsChangedHandlers = Collect<IPlayerPropsChangedHandler>(gameObject());
}

void QuorelEventDispatcher::OnEnable() {
    QuorelCallbacks::PlayerJoined->Add<&QuorelEventDispatcher::OnPlayerJoined>(this);
    QuorelCallbacks::PlayerLeft->Add<&QuorelEventDispatcher::OnPlayerLeft>(this);
    QuorelCallbacks::PlayerPropertiesChanged->Add<&QuorelEventDispatcher::OnPlayerPropertiesChanged>(this);
}

void QuorelEventDispatcher::OnDisable() {
    // Each removal matches an addition in OnEnable; a missing one would make the handlers run
    // twice per notification after the next enable.
    QuorelCallbacks::PlayerJoined->Remove<&QuorelEventDispatcher::OnPlayerJoined>(this);
    QuorelCallbacks::PlayerLeft->Remove<&QuorelEventDispatcher::OnPlayerLeft>(this);
    QuorelCallbacks::PlayerPropertiesChanged->Remove<&QuorelEventDispatcher::OnPlayerPropertiesChanged>(this);
}

void QuorelEventDispatcher::OnPlayerJoined(const engine::net::Player& player) {
    // Empty handles are skipped but not erased, so the list never changes during the loop.
    for (auto& handler : mJoinHandlers)
        if (handler) handler->Handle(player);
}

void QuorelEventDispatcher::OnPlayerLeft(const engine::net::Player& player) {
    for (auto& handler : mLeftHandlers)
        if (handler) handler->Handle(player);
}

void QuorelEventDispatcher::OnPlayerPropertiesChanged(const engine::net::Player& player,
                                                      const engine::net::PropertyMap& props) {
    // `props` holds just the changed properties, not the player's full set.
    for (auto& handler : mPropsChangedHandlers)
        if (handler) handler->Handle(player, props);
}

}  // namespace torvex
