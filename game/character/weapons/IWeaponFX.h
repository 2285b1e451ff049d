#pragma once
#include "engine/math/Vector3.h"

namespace torvex {

// The effects a weapon asks of its owner: first-person animation, sound, decals.
class IWeaponFX {
public:
    virtual ~IWeaponFX() = default;
    virtual float GetShotDuration() = 0;
    // playCount -1: one whole-clip reload; otherwise the number of shells inserted one at a time.
    // False while another animation still plays.
    virtual bool TryPlayReloadAnim(int playCount) = 0;
    // False while another animation still plays; the shot is then not fired.
    virtual bool TryPlayShotFX(bool isLastShot) = 0;
    virtual void DrawBulletHoleDecal(const engine::Vector3& point, const engine::Vector3& normal) = 0;
    virtual void FinishReloading() = 0;
};

}  // namespace torvex
