/*
 * Collects the labels once in Start, then offers each hit to them in that order until one accepts;
 * labels added later are not used.
 */
#include "game/hud/EnemyHitDispatcher.h"

#include "engine/core/GameObject.h"
#include "game/hud/EnemyHitUI.h"

namespace torvex {

void EnemyHitDispatcher::Start() {
    for (EnemyHitUI* label : GetComponentsInChildren<EnemyHitUI>(true)) mEnemyHitUIs.emplace_back(label);
}

void EnemyHitDispatcher::OnPawnHitByLocal(engine::Transform* target) {
    if (!target) return;
    for (auto& label : mEnemyHitUIs)
        if (label && label->TryEmitScoreLabel(target)) return;
}

}  // namespace torvex
