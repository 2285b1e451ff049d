#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/net/CallInfo.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "game/character/weapons/IHitBox.h"
#include "game/foundation/Team.h"

namespace torvex {

// A neutral chicken ("chck", owned by the room): its controller walks it from one random mesh point to
// the next and tells every client by "RpcSetDestination"; it stays hidden on a client until its first
// destination arrives there. Any damage kills it ("RpcKill"): an explosion on every client, the
// shooter's area damage on the shooter's client, and an ammunition pack from the owner.
//
// Calls are outside input: a kill whose shooter is not the call's sender or whose team is unknown, and
// a destination from anyone but the chicken's controller or with a vector that is not finite, are
// refused and counted.
class Chicken final : public engine::Behaviour, public IHitBox {
public:
    static constexpr const char* kTemplateName = "chck";
    static constexpr const char* kKillRpc = "RpcKill";
    static constexpr const char* kSetDestinationRpc = "RpcSetDestination";

    static constexpr float kMinWait = 5.f;                // seconds between destination changes
    static constexpr float kMaxWait = 8.f;
    static constexpr float kGiveUpSeconds = 10.f;         // a destination not reached by then is replaced
    static constexpr float kWanderRadius = 20.f;
    static constexpr float kMeshSearchDistance = 20.f;
    static constexpr float kSnapDistance = 1.f;           // further from the start than this: moved there
    static constexpr float kQuietSecondsBetweenDeaths = 1.f;
    static constexpr float kExplosionRange = 2.f;
    static constexpr int kExplosionDamage = 20;
    static constexpr float kPackLift = 0.5f;

    engine::AssetRef<engine::AudioClip> _deathSound;

    // Live chickens on this client.
    static inline engine::PerClient<int> Count{0};
    // Game time of the last chicken death on this client.
    static inline engine::PerClient<float> s_LastKillTime{0.f};
    // Refused calls of the current client.
    static inline engine::PerClient<int> sRefusedCalls{0};

    Chicken();

    PawnHealth* Pawn() const override { return nullptr; }
    bool IsHead() const override { return false; }
    void TakeDamage(int damage, int attackerId, Team attackerTeam, const engine::Vector3& hitPoint,
                    const engine::Vector3& hitNormal) override;
    bool CanTakeDamage(Team) const override { return true; }

    void SetHidden(bool hidden);
    void RpcKill(std::int32_t shooterId, Team shooterTeam, const engine::net::CallInfo& info);
    void RpcSetDestination(engine::Vector3 start, engine::Vector3 destination, const engine::net::CallInfo& info);

    bool Hidden() const { return m_Hidden; }
    bool Killed() const { return m_Killed; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Wandering();
    // The player whose client walks this chicken: its owner, or the master client for a room object.
    bool IsFromController(int sender) const;

    bool m_Hidden = false;
    bool m_Killed = false;
    bool m_FirstDestinationChange = true;
    engine::Handle<engine::NavMeshAgent> m_NavMeshAgent;
    std::vector<engine::Handle<engine::Renderer>> m_Renderers;
};

}  // namespace torvex
