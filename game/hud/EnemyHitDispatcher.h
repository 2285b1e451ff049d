#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace torvex {

// The floating "Hit" over an enemy the local player has just hit. The labels themselves are not built
// yet; this keeps the target of the latest hit and how many hits were announced.
class EnemyHitDispatcher final : public engine::Behaviour {
public:
    // An empty target is ignored.
    void OnPawnHitByLocal(engine::Transform* target) {
        if (!target) return;
        mLastTarget = engine::Handle<engine::Transform>(target);
        ++mHitsShown;
    }

    engine::Transform* LastTarget() const { return mLastTarget.get(); }
    int HitsShown() const { return mHitsShown; }

private:
    engine::Handle<engine::Transform> mLastTarget;
    int mHitsShown = 0;
};

}  // namespace torvex
