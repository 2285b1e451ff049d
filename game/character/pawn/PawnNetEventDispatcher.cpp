/*
 * Links one pawn to the scene's event router: attach registers it under its view id, incoming
 * events are re-raised on NetEvent, and detach undoes both.
 */
#include "game/character/pawn/PawnNetEventDispatcher.h"

#include "engine/core/GameObject.h"

namespace torvex {

NetEventDispatcher* PawnNetEventDispatcher::Router() {
    // Searches the scene only while the cached handle is empty.
    if (!sRouter->get()) *sRouter = engine::Handle<NetEventDispatcher>(engine::Object::FindObjectOfType<NetEventDispatcher>());
    return sRouter->get();
}

void PawnNetEventDispatcher::OnAttached() {
    mViewId = View->viewID;
    if (View->isBot) return;
    if (NetEventDispatcher* router = Router()) router->RegisterListener(*this);
}

void PawnNetEventDispatcher::OnDetached() {
    NetEventDispatcher* router = Router();
    if (!router) return;
    if (!View->isBot) router->UnregisterListener(*this);
    // Handlers last for one life, so subscribers have to add themselves again after this.
    NetEvent.Clear();
}

void PawnNetEventDispatcher::OnNetEvent(int senderId, torvex::NetEvent evt, const engine::net::PropertyArray& data) {
    NetEvent.Raise(senderId, evt, data);
}

}  // namespace torvex
