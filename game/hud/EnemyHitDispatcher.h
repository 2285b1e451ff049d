#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace torvex {

class EnemyHitUI;

// Hands each hit of the local player on an enemy to the first idle "Hit" label among its children;
// with every label busy the hit shows none.
class EnemyHitDispatcher final : public engine::Behaviour {
public:
    // An empty target is ignored.
    void OnPawnHitByLocal(engine::Transform* target);

protected:
    void Start() override;

private:
    std::vector<engine::Handle<EnemyHitUI>> mEnemyHitUIs;
};

}  // namespace torvex
