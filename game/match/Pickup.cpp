#include "game/match/Pickup.h"

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RemoteCalls.h"
#include "game/match/IPickupAction.h"

namespace torvex {

Pickup::Pickup() {
    // "RpcTryTake" also names the ammunition pack's call, with another signature: register by class.
    static const bool registered = (engine::net::RemoteCalls::Register<&Pickup::RpcTryTake>(kTryTakeRpc), true);
    (void)registered;
}

void Pickup::TryTake(engine::GameObject* taker) {
    mTaker = engine::Handle<engine::GameObject>(taker);
    if (auto* view = GetComponent<engine::net::NetworkView>())
        view->Rpc(kTryTakeRpc, engine::net::RpcTarget::AllBufferedViaServer,
                  static_cast<std::int32_t>(engine::net::Network::localPlayerId()));
}

void Pickup::RpcTryTake(std::int32_t takerId, const engine::net::CallInfo& info) {
    // A kept call whose sender has left the room carries no sender: the pickup was still taken, by
    // someone who is no longer here.
    if (info.sender != 0 && takerId != info.sender) {
        ++*sRefusedCalls;
        return;
    }
    if (mTaken) return;
    mTaken = true;
    if (info.sender != 0 && takerId == engine::net::Network::localPlayerId())
        if (engine::GameObject* taker = mTaker.get())
            if (auto* action = GetComponent<IPickupAction>()) action->OnPickup(*taker);
    Destroy(&gameObject());
}

}  // namespace torvex
