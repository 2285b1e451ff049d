#pragma once
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/character/weapons/Hitscan.h"
#include "game/character/weapons/IHitBox.h"

namespace torvex {

// Probes what lies under the screen centre every frame, so that shooting can fire by itself when a
// damageable target is in range.
class AutoFire final : public engine::Behaviour {
public:
    static constexpr int ProbeRange = 100;

    AutoFire() : mHitscan(false) {}

    IHitBox* CurrentHitbox() const { return mHitBox.get(); }
    // Distance to a damageable target under the centre; the largest finite float when there is none.
    float Distance() const { return mDistance; }
    void ResetAiming() { mHitBox.Reset(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    inline static const engine::Vector3 Half{0.5f, 0.5f, 0.f};

    float mDistance = std::numeric_limits<float>::max();
    engine::Handle<IHitBox> mHitBox;
    engine::Handle<engine::Camera> mCamera;
    Hitscan mHitscan;
};

}  // namespace torvex
