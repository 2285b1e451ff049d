#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/PropertyValue.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/match/NetEvent.h"
#include "game/match/NetEventDispatcher.h"

namespace torvex {

// The pawn's end of the network event routing: registers the pawn's view id with the scene's
// NetEventDispatcher for one life and hands this pawn's events to the handlers its other components
// subscribe (health, remote shot effects). Bots share view id 1 and are never registered.
class PawnNetEventDispatcher final : public PawnComponent, public NetEventDispatcher::INetEventListener {
public:
    // (sender's player id, event, the whole content with the view id at 0)
    engine::Event<int, torvex::NetEvent, const engine::net::PropertyArray&> NetEvent;

    void OnAttached() override;
    void OnDetached() override;

    int ViewId() const override { return mViewId; }
    void OnNetEvent(int senderId, torvex::NetEvent evt, const engine::net::PropertyArray& data) override;

private:
    static NetEventDispatcher* Router();

    int mViewId = 0;
    static inline engine::PerClient<engine::Handle<NetEventDispatcher>> sRouter;
};

}  // namespace torvex
