#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "engine/net/CallInfo.h"
#include "game/foundation/Team.h"

namespace engine::net {
class NetworkView;
}

namespace torvex {

class Rocket;

// The scene's launcher of rockets on every client: "RpcShootRocket" starts the same rocket everywhere,
// "RpcExplodeAt" tells the others where the shooter's rocket met an enemy. Calls are outside input: a
// launch whose owner is not its stamped sender, with a zero or broken direction or an unknown side, and
// an explosion point from anyone but the rocket's owner are refused and counted.
class RocketShooting final : public engine::Behaviour {
public:
    static constexpr const char* kShootRocketRpc = "RpcShootRocket";
    static constexpr const char* kExplodeAtRpc = "RpcExplodeAt";

    std::string _rocketTemplate;   // template holding a Rocket

    // Refused remote calls of the current client.
    static inline engine::PerClient<int> sRefusedCalls{0};

    RocketShooting();

    void ShootRocket(const engine::Vector3& origin, const engine::Vector3& direction, int ownerId);
    void RpcShootRocket(engine::Vector3 origin, engine::Vector3 direction, std::int16_t rocketId, std::int32_t ownerId,
                        Team ownerTeam, const engine::net::CallInfo& info);
    void RpcExplodeAt(std::int16_t rocketId, float t, const engine::net::CallInfo& info);
    void OnExplosionScheduled(std::int16_t id, float explosionT);

    int LiveRockets() const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Handle<Rocket>> mRockets;
    engine::Handle<engine::net::NetworkView> mView;
};

}  // namespace torvex
