/*
 * While time is left, each frame writes a new random offset into the camera; after that it writes
 * zero every frame.
 */
#include "game/character/pawn/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/character/pawn/FPCamera.h"

namespace torvex {

void CameraShake::Awake() { mCamera = engine::Handle<FPCamera>(GetComponent<FPCamera>()); }

void CameraShake::Update() {
    FPCamera* camera = mCamera.get();
    if (shakeDuration > 0.f) {
        if (camera) camera->CameraShakeOffset = engine::Random::insideUnitSphere() * shakeAmount;
        // The factor scales how fast time runs out: a duration of 1 with a factor of 2 lasts half
        // a second.
        shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0.f;
        if (camera) camera->CameraShakeOffset = engine::Vector3::zero;
    }
}

}  // namespace torvex
