#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace torvex {

class FPCamera;

// Shakes the first-person camera's offset for a while. Nothing in the game starts a shake, and the
// camera does not apply the offset.
class CameraShake final : public engine::Behaviour {
public:
    float shakeDuration = 0.f;   // seconds left
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.f;

    void StartShaking(float duration) { shakeDuration = duration; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<FPCamera> mCamera;
};

}  // namespace torvex
