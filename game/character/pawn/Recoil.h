#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Kicks the local pawn's view up on each of its shots and lets it sink back at a steady speed, by
// exactly the amount it kicked.
class Recoil final : public engine::Behaviour {
public:
    float _recoilAmount = 0.f;   // degrees of pitch per shot, set by the scene builder
    float _returnSpeed = 0.f;    // degrees per second; 0 never returns

    // The kick not yet returned, in degrees.
    float Pending() const { return mRecoil; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLocalPlayerShot();

    float mRecoil = 0.f;
};

}  // namespace torvex
