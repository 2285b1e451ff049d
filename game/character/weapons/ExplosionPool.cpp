/*
 * Builds a fixed set of inactive effects under its own transform on waking, then gives each blast
 * the next one in turn. Without a template the pool stays empty and playing does nothing.
 */
#include "game/character/weapons/ExplosionPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/character/weapons/Explosion.h"

namespace torvex {

void ExplosionPool::Awake() {
    *Instance = engine::Handle<ExplosionPool>(this);
    if (!engine::Templates::Has(_explosionTemplate)) return;
    mPool.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        engine::GameObject& effect = engine::Instantiate(_explosionTemplate, transform().position(),
                                                         engine::Quaternion::identity, &transform());
        effect.SetActive(false);
        mPool.emplace_back(effect.GetComponent<Explosion>());
    }
}

void ExplosionPool::OnDestroy() {
    // Another pool may have taken Instance over by now, so only the one still registered clears
    // it.
    if (Instance->Is(this)) *Instance = nullptr;
}

ExplosionPool* ExplosionPool::Find() {
    if (!Instance->get()) *Instance = engine::Handle<ExplosionPool>(engine::Object::FindObjectOfType<ExplosionPool>());
    return Instance->get();
}

void ExplosionPool::PlayExplosion(const engine::Vector3& position) {
    if (mPool.empty()) return;
    Explosion* effect = mPool[static_cast<std::size_t>(mIndex)].get();
    // With 16 effects, index 15 wraps to 0; the turn advances even if this slot's effect is gone.
    mIndex = (mIndex + 1) % static_cast<int>(mPool.size());
    if (effect) effect->Play(position);
}

}  // namespace torvex
