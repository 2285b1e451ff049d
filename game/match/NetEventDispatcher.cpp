/*
 * Receives raised network events from waking to destruction and hands each to the listener
 * registered under the view id that leads its content. Registration and dispatch share one map,
 * and the entry of a destroyed engine object is erased when the next event for it arrives.
 */
#include "game/match/NetEventDispatcher.h"

#include "engine/net/Network.h"
#include "engine/net/RaiseEventOptions.h"

namespace torvex {

void NetEventDispatcher::Awake() {
    engine::net::Network::EventReceived().Add<&NetEventDispatcher::OnNetEvent>(this);
}

void NetEventDispatcher::OnDestroy() {
    engine::net::Network::EventReceived().Remove<&NetEventDispatcher::OnNetEvent>(this);
}

void NetEventDispatcher::RegisterListener(INetEventListener& listener) {
    // Gives null for a listener that is not an engine object; its lifetime cannot be watched, so
    // it must unregister before it dies.
    auto* object = dynamic_cast<engine::Object*>(&listener);
    mListenersByViewId.insert_or_assign(listener.ViewId(), Entry{&listener, engine::Handle<engine::Object>(object),
                                                                 object != nullptr});
}

void NetEventDispatcher::UnregisterListener(const INetEventListener& listener) {
    // The listener must still report the view id it registered with, or its entry stays in the
    // map.
    mListenersByViewId.erase(listener.ViewId());
}

void NetEventDispatcher::OnNetEvent(std::uint8_t eventCode, const engine::net::PropertyValue& content, int senderId) {
    // Tested before the content, so events with reserved codes never count as malformed.
    if (eventCode >= engine::net::kFirstReservedEventCode) return;
    const auto* data = content.get_if<engine::net::PropertyArray>();
    // The emptiness test must come first, as front() on an empty array is undefined.
    const auto* viewId = data && !data->empty() ? data->front().get_if<std::int32_t>() : nullptr;
    if (!viewId) {
        ++mMalformedDropped;
        return;
    }
    auto it = mListenersByViewId.find(*viewId);
    if (it == mListenersByViewId.end()) return;
    // An empty handle alone could also mean a listener that never was an engine object; isObject
    // tells the two apart.
    if (it->second.isObject && !it->second.life) {
        mListenersByViewId.erase(it);
        return;
    }
    // The listener may unregister (or register others) from inside its handler.
    INetEventListener* listener = it->second.listener;
    // The code is cast whether or not NetEvent names it, so a handler must expect unnamed values.
    listener->OnNetEvent(senderId, static_cast<NetEvent>(eventCode), *data);
}

}  // namespace torvex
