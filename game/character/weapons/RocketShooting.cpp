/*
 * Launches rockets by remote call and keeps handles to those created on this client. ShootRocket
 * sends the shot to all clients, where RpcShootRocket checks it, instantiates the template and
 * starts the flight. When the owner's rocket finds an enemy ahead it calls back
 * OnExplosionScheduled, which has the other clients run RpcExplodeAt on their copy. Both sends
 * need the view that Awake looks up and do nothing without it.
 */
#include "game/character/weapons/RocketShooting.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RemoteCalls.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/character/weapons/Rocket.h"

namespace torvex {

RocketShooting::RocketShooting() {
    // The constructor runs for each instance while the registry is shared, so only the first
    // instance registers the calls.
    if (!engine::net::RemoteCalls::IsRegistered(kShootRocketRpc))
        engine::net::RemoteCalls::Register<&RocketShooting::RpcShootRocket>(kShootRocketRpc);
    if (!engine::net::RemoteCalls::IsRegistered(kExplodeAtRpc))
        engine::net::RemoteCalls::Register<&RocketShooting::RpcExplodeAt>(kExplodeAtRpc);
}

void RocketShooting::Awake() { mView = engine::Handle<engine::net::NetworkView>(GetComponent<engine::net::NetworkView>()); }

void RocketShooting::ShootRocket(const engine::Vector3& origin, const engine::Vector3& direction, int ownerId) {
    engine::net::NetworkView* view = mView.get();
    if (!view) return;
    const Team team = PawnInfo::GetTeam(engine::net::Network::FindPlayer(ownerId));
    // -32768 to 32766: the upper bound is excluded.
    const auto id = static_cast<std::int16_t>(engine::Random::Range(-32768, 32767));
    view->Rpc(kShootRocketRpc, engine::net::RpcTarget::All, origin, direction, id, static_cast<std::int32_t>(ownerId), team);
}

void RocketShooting::RpcShootRocket(engine::Vector3 origin, engine::Vector3 direction, std::int16_t rocketId,
                                    std::int32_t ownerId, Team ownerTeam, const engine::net::CallInfo& info) {
    const bool knownTeam = ownerTeam == Team::Unassigned || ownerTeam == Team::Alpha || ownerTeam == Team::Beta;
    // A call is refused and counted unless its sender is the named owner. The negated length test
    // turns away a zero direction, for which Launch would otherwise substitute forward.
    if (ownerId != info.sender || !knownTeam || !engine::Vector3::IsFinite(origin) ||
        !engine::Vector3::IsFinite(direction) || !(direction.sqrMagnitude() > 0.f) ||
        !engine::Templates::Has(_rocketTemplate)) {
        ++*sRefusedCalls;
        return;
    }
    engine::GameObject& go = engine::Instantiate(_rocketTemplate, origin);
    auto* rocket = go.GetComponent<Rocket>();
    if (!rocket) {
        Destroy(&go);
        return;
    }
    if (ownerId != engine::net::Network::localPlayerId())
        if (PawnHealth* shooter = PawnHealth::Find(ownerId))
            if (auto* models = shooter->GetComponent<PawnWeaponModels>()) models->OnRocketShot();
    rocket->Manager = engine::Handle<RocketShooting>(this);
    // The call carries no launch time: the flight starts at the network time at which the call is
    // handled here.
    rocket->Launch(rocketId, origin, direction, ownerId, ownerTeam, engine::net::Network::time());
    mRockets.emplace_back(rocket);
}

void RocketShooting::RpcExplodeAt(std::int16_t rocketId, float t, const engine::net::CallInfo& info) {
    // Ids are random and can repeat, so the search runs from the newest rocket and stops at the
    // first match, even when that match refuses the call.
    for (auto it = mRockets.rbegin(); it != mRockets.rend(); ++it) {
        Rocket* rocket = it->get();
        if (!rocket || rocket->Id() != rocketId) continue;
        if (rocket->OwnerId() != info.sender || !std::isfinite(t)) {
            ++*sRefusedCalls;
            return;
        }
        rocket->ExplodeAt(t);
        return;
    }
}

void RocketShooting::OnExplosionScheduled(std::int16_t id, float explosionT) {
    if (engine::net::NetworkView* view = mView.get()) view->Rpc(kExplodeAtRpc, engine::net::RpcTarget::Others, id, explosionT);
}

void RocketShooting::Update() {
    // Runs backwards because erasing shifts the later elements down: with three handles, erasing
    // index 1 moves only index 2, which has already been checked.
    for (std::size_t i = mRockets.size(); i-- > 0;)
        if (!mRockets[i]) mRockets.erase(mRockets.begin() + static_cast<std::ptrdiff_t>(i));
}

int RocketShooting::LiveRockets() const {
    int n = 0;
    // Handles of destroyed rockets stay in the list until the next Update, so its size may exceed
    // this count.
    for (const auto& r : mRockets) n += r.get() != nullptr;
    return n;
}

}  // namespace torvex
