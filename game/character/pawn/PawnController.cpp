#include "game/character/pawn/PawnController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnPool.h"

namespace torvex {

engine::GameObject* PawnController::FindPawnParent() {
    if (!sPawnParent->get()) *sPawnParent = engine::Handle<engine::GameObject>(engine::GameObject::FindWithTag(kPawnParentTag));
    return sPawnParent->get();
}

void PawnController::OnNetworkInstantiate(engine::net::NetworkView& view) {
    engine::GameObject* parent = FindPawnParent();
    if (!parent) {
        engine::Log::Error("pawn root of view " + std::to_string(view.viewId()) + ": the scene has no object tagged \"" +
                           kPawnParentTag + "\"; no body is attached");
        return;
    }
    transform().SetParent(&parent->transform());
    mPool = engine::Handle<PawnPool>(GetComponentInParent<PawnPool>());
    if (!mPool) {
        engine::Log::Error("pawn root of view " + std::to_string(view.viewId()) +
                           ": no PawnPool on or above the \"PawnParent\" object; no body is attached");
        return;
    }
    engine::GameObject* body = mPool->GetPawn();
    if (!body) return;   // the pool reported it
    mPawn = engine::Handle<engine::GameObject>(body);

    body->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    body->transform().SetParent(&parent->transform());

    // The pawn's stream goes out every interval; the body's stream writer (observers on the body)
    // writes and reads it.
    view.synchronization = engine::net::StreamMode::Unreliable;
    for (auto* observer : body->GetComponents<engine::net::IStreamObserver>()) view.AddObserved(*observer);

    auto info = std::make_shared<ViewInfo>();
    info->isMine = view.isMine();
    info->viewID = view.viewId();
    info->ownerId = view.ownerId();
    info->owner = engine::net::Network::FindPlayer(view.ownerId());   // none once the owner has left
    info->view = engine::Handle<engine::net::NetworkView>(&view);
    info->isBot = false;
    PawnComponent::AttachBody(*body, info, true);
}

void PawnController::OnDestroy() {
    engine::GameObject* body = mPawn.get();
    mPawn.Reset();
    if (!body) return;   // never assembled, or the scene is going and took the body with it
    PawnComponent::DetachBody(*body);
    if (PawnPool* pool = mPool.get()) pool->ReturnPawn(*body);
}

}  // namespace torvex
