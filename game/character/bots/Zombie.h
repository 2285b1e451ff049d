#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/StateStream.h"

namespace torvex {

class BloodSquirts;
class EnemyHitDispatcher;

// A zombie held by a scene: it shows hit feedback when shot and takes no damage. Its state stream sends
// its position at most once a second (the others read and discard it). Nothing in the game walks it or
// kills it; SetDestination and Die are there for a scene that wants to.
class Zombie final : public engine::Behaviour, public engine::net::IStreamObserver {
public:
    static constexpr float kSendInterval = 1.f;
    static constexpr float kRemoveAfterDeathSeconds = 5.f;

    float AttackDistance = 3.f;   // the agent's stopping distance

    // Live zombies on this client.
    static inline engine::PerClient<int> Count{0};

    Zombie();

    void TakeDamage(int damage, const engine::Vector3& point, const engine::Vector3& normal);
    void SetDestination(const engine::Vector3& destination);
    void Die();
    void DestroySelf();

    void OnStateStream(engine::net::StateStream& stream, const engine::net::StreamInfo& info) override;

    bool IsKilled() const { return m_IsKilled; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::PerClient<engine::Handle<EnemyHitDispatcher>> s_HitDispatcher;
    static inline engine::PerClient<engine::Handle<BloodSquirts>> s_BloodSquirts;

    const int m_WalkingHash = engine::Animator::StringToHash("IsWalking");
    const int m_AttackHash = engine::Animator::StringToHash("Attack");
    const int m_DieHash = engine::Animator::StringToHash("Die");
    float m_LastSendTime = 0.f;
    bool m_IsKilled = false;
    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::NavMeshAgent> m_NavMeshAgent;
    engine::Vector3 m_LastPosition;
};

}  // namespace torvex
