/*
 * Answers who controls a networked object and links it to the session: the view registers itself
 * on waking and unregisters on destruction, and its remote calls go out through the same session.
 */
#include "engine/net/NetworkView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/net/NetworkSession.h"

namespace engine::net {

bool NetworkView::isMine() const {
    const NetworkSession* session = Engine::Current().FindService<NetworkSession>();
    if (!session) return false;
    if (session->offlineMode()) return true;
    if (ownerId_ == 0) return session->isMasterClient();
    return session->inRoom() && ownerId_ == session->localPlayerId();
}

void NetworkView::AddObserved(IStreamObserver& observer) {
    // The raw pointer cannot tell when its component dies, so a handle to the same object is kept
    // beside it for observed() to test.
    observed_.push_back(Observed{Handle<Object>(dynamic_cast<Object*>(&observer)), &observer});
}

void NetworkView::RemoveObserved(IStreamObserver& observer) {
    std::erase_if(observed_, [&](const Observed& o) { return o.observer == &observer; });
}

std::vector<IStreamObserver*> NetworkView::observed() const {
    std::vector<IStreamObserver*> out;
    for (const Observed& o : observed_)
        if (o.life) out.push_back(o.observer);
    return out;
}

bool NetworkView::RpcWithArguments(std::string_view name, RpcTarget target, PropertyArray args) {
    return NetworkSession::Current().SendRpc(*this, name, target, std::move(args));
}

void NetworkView::Awake() { NetworkSession::Current().RegisterView(*this); }

void NetworkView::OnDestroy() {
    // The session may already be gone here; then there is nothing to unregister from.
    if (auto* session = Engine::Current().FindService<NetworkSession>()) session->UnregisterView(*this);
}

}  // namespace engine::net
