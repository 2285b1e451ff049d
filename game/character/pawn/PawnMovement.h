#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/anim/UpperBodyAim.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "game/character/pawn/ClimbState.h"
#include "game/character/pawn/MovementCommand.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnConfig.h"
#include "game/foundation/BoolVariable.h"

namespace torvex {

class PawnVisibility;

class Ladder;

// Moves the local player's own pawn on its capsule character controller: smoothed walking, the held
// jump, gravity, sticking to the ground, falling with a predicted landing height, the view's yaw and
// pitch, and the pivot whose target the third-person upper body aims at. Every other client sees the
// result through the pawn's state stream; there this component only places the aim.
//
// It runs in the Movement group, after the input copy (Early) and the ledge roll, so the command it
// consumes is always the one copied in the same frame.
class PawnMovement final : public PawnComponent {
public:
    enum class State : std::int32_t {
        NearLadder = 0,
        ClimbingLadder = 1,
        Normal = 2,
    };

    static constexpr float kJumpSpeed = 5.f;
    static constexpr float kDeadZone = 0.2f;          // an axis below this magnitude counts as 0
    static constexpr float kDirectionSmoothing = 5.f; // per second
    static constexpr float kLookSmoothing = 10.f;     // per second
    static constexpr float kPitchLimit = 60.f;        // degrees either way
    static constexpr float kTurboFactor = 1.2f;
    static constexpr float kSnipingSpeedFactor = 0.5f;
    static constexpr float kAirSpeedFactor = 0.5f;
    static constexpr float kGroundStickSpeed = -10.f;
    static constexpr float kFallingSpeed = -0.1f;     // sinking faster than this off the ground is a fall
    static constexpr float kStepDownDepth = 1.f;      // a drop onto ground this close is a step, not a fall
    static constexpr float kFallProbeDepth = 20.f;
    static constexpr float kUnstickLift = 0.03f;
    static constexpr float kAimTargetDistance = 2.f;
    static constexpr float kClimbSpeed = 1.f;         // units per second
    static constexpr float kLadderLandingPush = 2.f;  // forward onto the landing at the top

    PawnMovement() : PawnComponent(engine::ExecutionGroup::Movement) {}

    // Editor values, set by the body template.
    engine::Handle<engine::GameObject> _aimTarget;   // the point the upper-body aim bends towards
    engine::AssetRef<PawnConfig> _config;
    engine::AssetRef<BoolVariable> _isClimbing;     // true while the local pawn climbs up
    float _snipingMouseSensitivityDivider = 6.f;

    // Filled by LocalPlayerInput each frame; the four axes are consumed by the step, the jump flag is not.
    MovementCommand Command;
    // True from the end of a step that left the pawn moving up.
    bool IsJumping = false;

    // The local player's own, non-bot pawn's movement, or nullptr.
    static PawnMovement* Local() { return sLocalPawnMovement->get(); }

    bool InputEnabled() const { return mInputEnabled; }
    void SetInputEnabled(bool enabled) { mInputEnabled = enabled; }
    // The bought speed boost of one life.
    bool TurboSpeed() const { return mTurboSpeed; }
    void SetTurboSpeed(bool turbo) { mTurboSpeed = turbo; }

    ClimbState ClimbingState() const { return mClimbingState; }
    void SetClimbing(ClimbState state) { mClimbingState = state; }
    bool IsClimbing() const { return mClimbingState == ClimbState::Up; }
    // A ladder's volume was entered; only the local player's own pawn takes note.
    void OnLadderEnter(Ladder* ladder);
    // Below the ladder's enter point and not busy with another: the next steps try to climb it.
    void OnNearLadder(Ladder* ladder);
    // A ladder's volume was left: at the top the pawn is pushed onto the landing.
    void OnLadderExit(Ladder* ladder);
    bool IsOnLadder() const { return mState == State::ClimbingLadder; }
    bool NearLadder() const { return mState == State::NearLadder; }
    bool IsGrounded() const { return mIsGrounded; }
    bool Falling() const { return mIsFalling; }
    // The height the current fall ends at; nothing when the last fall probe found no ground below.
    std::optional<float> PredictedFallY() const { return mPredictedFallY; }
    float Pitch() const { return mRotationX; }   // degrees, positive looks down
    engine::Vector3 Position() const;
    const PawnConfig* Config() const { return _config.get(); }

    // Remote playback: the pose of the latest state record.
    void SetState(const engine::Vector3& position, float yaw, float pitch);
    void SetAimAngle(float angle);
    void BotSetAimPitch(float pitch) { SetAimAngle(pitch); }
    // The third-person weapon in hand corrects where the aim points, in degrees.
    void SetAimCorrection(float x, float y);
    // Recoil kicks the view up (a smaller pitch) at once, without smoothing.
    void AddRecoil(float r);
    void RemoveRecoil(float r);
    // Forgets the command, the speeds and the view targets.
    void ReInit();
    bool IsInSqrRange(const engine::Vector3& position, float sqrDistance) const;
    void ForcePosition(const engine::Vector3& position);
    void ForceRotation(float yaw);

    void OnAttached() override;
    void OnDetached() override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsLocalPlayersOwn() const { return View && View->isMine && !View->isBot; }
    void Move(float x, float z, float pitch, float yaw, float dt);
    void PositionStep(float dt);
    // Snaps onto the approached ladder when the pawn faces it and nothing keeps it from climbing.
    bool TryEnterLadder();
    void ClimbStep(float dt);
    bool GroundBehind() const;
    void ProbeFall(bool wasFalling);
    void Unstick();

    bool mInputEnabled = true;
    bool mTurboSpeed = false;
    ClimbState mClimbingState = ClimbState::NotClimbing;
    State mState = State::Normal;
    State mPreviousState = State::Normal;

    engine::Vector3 mCurrentDirection;   // body space: x strafe, z forward
    float mAimCorrectionX = 0.f;
    float mAimCorrectionY = 0.f;
    int DefaultLayerMask = 0;
    std::optional<float> mPredictedFallY;

    bool mIsFalling = false;
    bool mWasFalling = false;
    bool mIsGrounded = false;
    bool mJustJumped = false;
    float mSpeedX = 0.f, mSpeedY = 0.f, mSpeedZ = 0.f;   // world units per second
    float mRotationX = 0.f;
    float mTargetRotationX = 0.f;
    float mTargetRotationY = 0.f;
    engine::Vector3 mLastGroundedPosition;
    engine::Vector3 mLastPosition;
    engine::Vector3 m_LastCorrectionPos;
    engine::Vector3 mTmp;   // last horizontal velocity

    engine::Handle<Ladder> mLadder;   // the ladder approached or climbed
    engine::Handle<engine::CharacterController> mController;
    engine::Handle<engine::GameObject> mAimPivot;   // made at the body's first attach, kept for all its lives
    engine::Handle<engine::UpperBodyAim> mUpperBodyAim;
    engine::Handle<PawnVisibility> mVisibility;

    static inline engine::PerClient<engine::Handle<PawnMovement>> sLocalPawnMovement;
};

}  // namespace torvex
