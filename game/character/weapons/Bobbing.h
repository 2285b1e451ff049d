#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace torvex {

// The vertical bob of the first-person view while the local player walks on the ground. It moves its
// own object up and down about the local position it had when it started; when the player stops, the
// bob runs out slowly to its next zero crossing and rests there.
class Bobbing final : public engine::Behaviour {
public:
    float _bobbingAmount = 0.2f;   // height of the bob in local units
    float _speedCoef = 2.f;        // radians of phase per second, per unit per second of ground speed

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Vector3 mInitialPosition;
    bool mStarted = false;
    bool mShouldStop = false;
    float mLastDelta = 0.f;
    float mBobbingDelta = 0.f;
    float mTimer = 0.f;
};

}  // namespace torvex
