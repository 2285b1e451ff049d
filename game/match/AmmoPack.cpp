/*
 * Runs an ammunition pack from its first turn to its removal. A touch on the local player's layer
 * hides the pack here and sends a call through the server; nothing is granted until that call
 * comes back and finds the pack not yet taken. The owner alone destroys the object, after that
 * call or when its time runs out, and mRemoving keeps the two paths from destroying it twice.
 */
#include "game/match/AmmoPack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RemoteCalls.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"

namespace torvex {
namespace {

PawnShooting* LocalShooting() {
    PawnMovement* local = PawnMovement::Local();
    return local ? local->GetComponent<PawnShooting>() : nullptr;
}

}  // namespace

AmmoPack::AmmoPack() {
    // "RpcTryTake" also names the confirmable pickup's call, with another signature: register by class.
    static const bool registered = (engine::net::RemoteCalls::Register<&AmmoPack::RpcTryTake>(kTryTakeRpc), true);
    (void)registered;
}

void AmmoPack::Awake() {
    m_InstantiationTime = engine::net::Network::time();
    // Zero doubles as "not looked up yet", so later packs of the same client reuse the number
    // found by the first.
    if (*s_LocalPlayerLayer == 0) *s_LocalPlayerLayer = engine::LayerMask::NameToLayer("LocalPlayer");
}

void AmmoPack::Update() {
    transform().Rotate(engine::Vector3(0.f, kTurnDegreesPerSecond * engine::Time::deltaTime(), 0.f));
    auto* view = GetComponent<engine::net::NetworkView>();
    if (mRemoving || !view || !view->isMine()) return;
    // A pack created at network time 100 goes on the first frame whose clock reads above 130.
    if (engine::net::Network::time() > m_InstantiationTime + kLifeSeconds) {
        mRemoving = true;
        engine::net::Network::Destroy(*view);
    }
}

void AmmoPack::Hide() {
    for (auto* renderer : GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(false);
    for (auto* collider : GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
}

void AmmoPack::OnTriggerEnter(engine::Collider& other) {
    if (m_Taken || other.gameObject().layer() != *s_LocalPlayerLayer) return;
    PawnShooting* shooting = LocalShooting();
    if (!shooting || !shooting->CanTakeAmmo()) return;
    // m_Taken stays false until the call returns; the disabled colliders keep the pawn from asking
    // again meanwhile.
    Hide();
    if (auto* view = GetComponent<engine::net::NetworkView>()) view->Rpc(kTryTakeRpc, engine::net::RpcTarget::AllViaServer);
}

void AmmoPack::RpcTryTake(const engine::net::CallInfo& info) {
    // Needed on clients whose own pawn never touched the pack. A second call stops at the next
    // check, so one sender at most is refilled.
    Hide();
    if (m_Taken) return;
    m_Taken = true;
    // Without a sender nobody is refilled; the owner's timer removes the pack.
    if (info.sender == 0) return;
    if (info.sender == engine::net::Network::localPlayerId())
        if (PawnShooting* shooting = LocalShooting()) {
            if (_takenSound) engine::AudioSource::PlayClipAtPoint(_takenSound, transform().position());
            shooting->OnAmmoPackTaken();
        }
    auto* view = GetComponent<engine::net::NetworkView>();
    if (!mRemoving && view && view->isMine()) {
        mRemoving = true;
        engine::net::Network::Destroy(*view);
    }
}

}  // namespace torvex
