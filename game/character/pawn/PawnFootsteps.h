#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

class FootTrigger;
class PawnMovement;

// Footsteps and the ladder sound of a pawn. Other pawns step when an animated foot comes down, near the
// camera and not falling; the local player's own pawn steps on a timer while it moves on the ground.
class PawnFootsteps final : public PawnComponent {
public:
    // Feet farther from the main camera than this (squared: 400) are not heard.
    static constexpr float kHearingDistance = 20.f;
    // Faster than 0.5 m/s (squared speed per step above 0.25) counts as moving.
    static constexpr float kMovingSpeedSq = 0.25f;
    static constexpr float kStepInterval = 0.4f;
    static constexpr float kScopedStepInterval = 0.8f;

    engine::Handle<FootTrigger> _rightFoot;
    engine::Handle<FootTrigger> _leftFoot;
    engine::Handle<engine::AudioSource> _ladderAudioSource;
    engine::AssetRef<engine::AudioClip> _ladderClimbingSound;

    // Set by the state stream from the record's falling flag.
    bool IsRemoteFalling = false;

    // Footsteps asked of the sound manager in this body's lives so far.
    int StepsPlayed() const { return mStepsPlayed; }

    void OnAttached() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine StepRoutine();
    void PlayFootstep(bool isMine);
    bool IsOwnPawn() const { return View && View->isMine; }

    engine::Handle<PawnMovement> mMovement;
    engine::Handle<engine::Camera> mCamera;
    bool mIsMovingOnGround = false;
    engine::Vector3 mLastPosition;
    int mStepsPlayed = 0;
};

}  // namespace torvex
