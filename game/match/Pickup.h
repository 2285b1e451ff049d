#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/net/CallInfo.h"

namespace engine {
class GameObject;
}

namespace torvex {

// A pickup that the local player confirms: the first "RpcTryTake" in the server's order takes it on
// every client, and the call is kept by the room so that a client joining later removes it too. The
// call names its taker, which must be the player the server stamped as its sender; any other is refused
// and counted.
class Pickup final : public engine::Behaviour {
public:
    static constexpr const char* kTryTakeRpc = "RpcTryTake";

    // Refused calls of the current client.
    static inline engine::PerClient<int> sRefusedCalls{0};

    Pickup();

    // Remembers the taker's object and asks the room for the pickup in the local player's name.
    void TryTake(engine::GameObject* taker);
    void RpcTryTake(std::int32_t takerId, const engine::net::CallInfo& info);

    bool Taken() const { return mTaken; }

private:
    engine::Handle<engine::GameObject> mTaker;
    bool mTaken = false;
};

}  // namespace torvex
