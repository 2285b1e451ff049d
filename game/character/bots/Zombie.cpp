/*
 * Awake caches the components and the two feedback objects that hits are passed to. A hit changes
 * nothing on the zombie itself. Die stops the agent, switches the animator to its death layer and
 * schedules DestroySelf, while the state stream runs independently of all this.
 */
#include "game/character/bots/Zombie.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/character/pawn/BloodSquirts.h"
#include "game/hud/EnemyHitDispatcher.h"

namespace torvex {

// Invoke in Die finds the method by this string, so the two names must stay the same.
Zombie::Zombie() { RegisterInvokable("DestroySelf", &Zombie::DestroySelf); }

void Zombie::Awake() {
    ++*Count;
    // The handle is shared by the zombies of one client, so the scene is searched again only when
    // it no longer resolves.
    if (!s_HitDispatcher->get())
        *s_HitDispatcher = engine::Handle<EnemyHitDispatcher>(engine::Object::FindObjectOfType<EnemyHitDispatcher>(true));
    if (!s_BloodSquirts->get())
        *s_BloodSquirts = engine::Handle<BloodSquirts>(engine::Object::FindObjectOfType<BloodSquirts>(true));
    m_Animator = engine::Handle<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
    m_NavMeshAgent = engine::Handle<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    // Copied once: a later change of AttackDistance does not reach the agent.
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) agent->SetStoppingDistance(AttackDistance);
    m_LastPosition = transform().position();
}

void Zombie::OnDestroy() { --*Count; }

void Zombie::OnStateStream(engine::net::StateStream& stream, const engine::net::StreamInfo&) {
    if (stream.isWriting()) {
        const float now = engine::Time::time();
        // After a send at 10.0 the next needs a time later than 11.0; calls in between write
        // nothing and leave the send time alone.
        if (!(now > m_LastSendTime + kSendInterval)) return;
        stream.SendNext(engine::net::PropertyValue(transform().position()));
        stream.SendNext(engine::net::PropertyValue());   // the target: a zombie never has one
        m_LastSendTime = now;
    } else {
        stream.ReceiveNext();   // the position is not played back
    }
}

void Zombie::TakeDamage(int, const engine::Vector3& point, const engine::Vector3& normal) {
    if (EnemyHitDispatcher* hits = s_HitDispatcher->get()) hits->OnPawnHitByLocal(&transform());
    if (BloodSquirts* blood = s_BloodSquirts->get()) blood->SquirtBlood(point, normal);
}

void Zombie::LateUpdate() {
    if (engine::Animator* animator = m_Animator.get()) animator->SetBool(m_WalkingHash, true);
    m_LastPosition = transform().position();
}

void Zombie::SetDestination(const engine::Vector3& destination) {
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) agent->SetDestination(destination);
}

void Zombie::Die() {
    // A second call would set the trigger again and schedule another removal.
    if (m_IsKilled) return;
    m_IsKilled = true;
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) agent->SetIsStopped(true);
    if (engine::Animator* animator = m_Animator.get()) {
        // With layers 0 and 1 at no weight and layer 2 at full weight, the walking flag that
        // LateUpdate keeps setting does not show over the death.
        animator->SetLayerWeight(0, 0.f);
        animator->SetLayerWeight(1, 0.f);
        animator->SetLayerWeight(2, 1.f);
        animator->SetTrigger(m_DieHash);
    }
    Invoke("DestroySelf", kRemoveAfterDeathSeconds);
}

void Zombie::DestroySelf() { Destroy(&gameObject()); }

}  // namespace torvex
