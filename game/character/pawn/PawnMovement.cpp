#include "game/character/pawn/PawnMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/character/pawn/Ladder.h"
#include "game/character/pawn/LocalPlayerInput.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/pawn/PawnVisibility.h"
#include "game/character/weapons/WeaponSwitching.h"
#include "game/foundation/Layers.h"

namespace torvex {

using engine::Quaternion;
using engine::Vector3;

namespace {

float DeadZoneAndClamp(float axis) {
    if (std::fabs(axis) < PawnMovement::kDeadZone) return 0.f;
    return engine::Mathf::Clamp(axis, -1.f, 1.f);
}

}  // namespace

void PawnMovement::Awake() {
    mController = GetComponent<engine::CharacterController>();
    if (mController) mController->SetMinMoveDistance(0.f);
    DefaultLayerMask = Layers::DefaultMask();
    mUpperBodyAim = engine::Handle<engine::UpperBodyAim>(GetComponent<engine::UpperBodyAim>());
    mVisibility = engine::Handle<PawnVisibility>(GetComponent<PawnVisibility>());
}

void PawnMovement::OnAttached() {
    engine::Transform& body = transform();
    if (!mAimPivot && _aimTarget) {
        if (engine::Transform* eye = body.Find("CameraParent"))
            _aimTarget->transform().SetPositionAndRotation(eye->position(), eye->rotation());
        auto& pivot = engine::GameObject::Create("AimTransformHelper");
        pivot.transform().SetPositionAndRotation(_aimTarget->transform().position(), _aimTarget->transform().rotation());
        pivot.transform().SetParent(&body, true);
        mAimPivot = &pivot;
    }
    // Level until the first pitch arrives: left at the eye, the target would stand straight above
    // the spine and bend a remote pawn's upper body upright.
    SetAimAngle(0.f);
    if (mController) {
        mController->SetEnableOverlapRecovery(true);
        // Only the owner moves the capsule; elsewhere the pawn's hit colliders stand for it.
        mController->SetEnabled(View && View->isMine);
    }
    mIsFalling = mWasFalling = false;
    mTurboSpeed = false;
    if (!IsLocalPlayersOwn()) return;

    *sLocalPawnMovement = this;
    mCurrentDirection = Vector3::zero;
    mJustJumped = false;
    IsJumping = false;
    mLastGroundedPosition = Vector3::zero;
    // The body was just placed at its spawn point: the first step's speed is measured from here, not
    // from wherever the body lay in the pool.
    mLastPosition = body.position();
    mSpeedX = mSpeedY = mSpeedZ = 0.f;
    mRotationX = mTargetRotationX = 0.f;
    mState = mPreviousState = State::Normal;
    mInputEnabled = true;
    mClimbingState = ClimbState::NotClimbing;
    mTargetRotationY = body.eulerAngles().y;
    if (auto* input = GetComponentInParent<LocalPlayerInput>()) input->SetLocalPlayer(&gameObject());
}

void PawnMovement::OnDetached() {
    if (sLocalPawnMovement->Is(this)) *sLocalPawnMovement = nullptr;
}

void PawnMovement::Update() {
    // Only a remote pawn that someone sees bends its upper body towards its aim.
    if (engine::UpperBodyAim* aim = mUpperBodyAim.get()) {
        const PawnVisibility* visibility = mVisibility.get();
        aim->SetEnabled(!IsLocalPlayersOwn() && visibility && visibility->IsVisible() && !IsKilled());
    }
    if (!IsLocalPlayersOwn()) return;
    if (_isClimbing) _isClimbing->SetValue(mClimbingState == ClimbState::Up);
    const float dt = engine::Time::deltaTime();

    if (IsKilled() || !mInputEnabled) {
        *LocalPlayerState::HorizontalVelocity = 0.f;
        *LocalPlayerState::IsGrounded = false;
        mState = State::Normal;
        mClimbingState = ClimbState::NotClimbing;
        mCurrentDirection = Vector3::zero;
        mSpeedX = mSpeedZ = 0.f;
        // Still falling and settling; the command waits untouched for input to come back.
        Move(0.f, 0.f, mRotationX, mTargetRotationY, dt);
        return;
    }

    if (Command.jumpPressed && mIsGrounded) {
        mSpeedY = kJumpSpeed;
        mJustJumped = true;
    }
    const float vertical = DeadZoneAndClamp(Command.vertical);
    const float horizontal = DeadZoneAndClamp(Command.horizontal);
    mCurrentDirection = Vector3::Lerp(mCurrentDirection, Vector3(horizontal, 0.f, vertical), dt * kDirectionSmoothing);

    float mouseX = Command.mouseX;
    float mouseY = Command.mouseY;
    if (*LocalPlayerState::IsSniping) {
        mouseX /= _snipingMouseSensitivityDivider;
        mouseY /= _snipingMouseSensitivityDivider;
    }
    Command.horizontal = Command.vertical = Command.mouseX = Command.mouseY = 0.f;

    float yaw = std::fmod(mTargetRotationY + mouseX, 360.f);
    if (yaw < 0.f) yaw += 360.f;
    // fmod of a value just below 0 plus 360 rounds to 360 in single precision.
    if (yaw >= 360.f) yaw = 0.f;
    const float pitch = engine::Mathf::Clamp(mTargetRotationX - mouseY, -kPitchLimit, kPitchLimit);
    Move(mCurrentDirection.x, mCurrentDirection.z, pitch, yaw, dt);
}

void PawnMovement::Move(float x, float z, float pitch, float yaw, float dt) {
    // The ladder comes first: a pawn that left one ladder and snaps onto the next in the same step
    // keeps its weapon put away instead of taking it out and putting it back.
    if (mState == State::NearLadder && TryEnterLadder()) return;
    if (mState == State::ClimbingLadder) {
        // The look input of climbing frames is dropped: the view targets keep their values.
        ClimbStep(dt);
        return;
    }
    if (mState != mPreviousState) {
        // Just off a ladder: what climbing switched off comes back.
        if (mController) mController->SetEnableOverlapRecovery(true);
        if (auto* shooting = GetComponent<PawnShooting>()) shooting->Enable();
        if (auto* camera = engine::Camera::main()) camera->useOcclusionCulling = true;
        mClimbingState = ClimbState::NotClimbing;
    }
    const Vector3 direction = transform().TransformDirection(Vector3(x, 0.f, z));
    mTargetRotationY = yaw;
    mTargetRotationX = pitch;
    SetAimAngle(pitch);

    float speed = _config ? _config->speed : 0.f;
    if (mTurboSpeed) speed *= kTurboFactor;
    if (*LocalPlayerState::IsSniping) speed *= kSnipingSpeedFactor;
    if (mIsFalling || IsJumping) speed *= kAirSpeedFactor;
    mSpeedX = direction.x * speed;
    mSpeedZ = direction.z * speed;
    PositionStep(dt);
    mPreviousState = mState;
}

bool PawnMovement::TryEnterLadder() {
    Ladder* ladder = mLadder.get();
    if (!ladder || !mController) return false;
    if (!ladder->IsAligned(transform().forward()) || WeaponSwitching::IsReloading()) return false;
    ladder->Enter(transform());
    mRotationX = 0.f;
    if (auto* shooting = GetComponent<PawnShooting>()) shooting->Disable();
    // The capsule hugs the rungs: being pushed out of the wall would throw it off the ladder.
    mController->SetEnableOverlapRecovery(false);
    if (auto* camera = engine::Camera::main()) camera->useOcclusionCulling = false;
    mState = mPreviousState = State::ClimbingLadder;
    return true;
}

void PawnMovement::ClimbStep(float dt) {
    // The climb only goes up; the player's axes do not steer it.
    const Vector3 climb = Vector3::up * kClimbSpeed;
    mClimbingState = climb.magnitude() < 0.03f ? ClimbState::Idle : ClimbState::Up;
    if (mController) mController->Move(climb * dt);
    // The first walking step after the climb measures its speed from here, not from the ladder's foot.
    mLastPosition = transform().position();
    mPreviousState = State::ClimbingLadder;
}

void PawnMovement::OnLadderEnter(Ladder* ladder) {
    if (!IsLocalPlayersOwn() || !ladder) return;
    OnNearLadder(ladder);
}

void PawnMovement::OnNearLadder(Ladder* ladder) {
    if (mState != State::Normal || !ladder->IsTransformUnderBottom(transform())) return;
    mLadder = ladder;
    mState = State::NearLadder;
}

void PawnMovement::OnLadderExit(Ladder* /*ladder*/) {
    Ladder* climbed = mLadder.get();
    if (!IsLocalPlayersOwn() || !climbed) return;
    if (mState == State::ClimbingLadder && climbed->IsTransformAboveBottom(transform())) {
        mRotationX = mTargetRotationX = 0.f;
        // Not while the offline game is paused (its time scale is only nearly 0).
        if (engine::Time::timeScale() == 1.f && mController)
            mController->Move(transform().forward() * kLadderLandingPush);
    }
    mState = State::Normal;
}

bool PawnMovement::GroundBehind() const {
    // The rear of the capsule may still stand on a ledge that the centre has left.
    const engine::Transform& body = transform();
    const Vector3 rear = body.position() - body.forward() * mController->radius();
    return engine::Physics::Raycast(rear, Vector3::down, 2.f * mController->skinWidth(), DefaultLayerMask);
}

void PawnMovement::ProbeFall(bool wasFalling) {
    const Vector3 feet = transform().position();
    engine::RaycastHit hit;
    if (!wasFalling && engine::Physics::Raycast(feet, Vector3::down, kStepDownDepth, DefaultLayerMask)) {
        mIsFalling = false;   // a step down
        return;
    }
    if (engine::Physics::Raycast(feet, Vector3::down, hit, kFallProbeDepth, DefaultLayerMask))
        mPredictedFallY = hit.point.y + mController->skinWidth();
    else
        mPredictedFallY.reset();
}

void PawnMovement::PositionStep(float dt) {
    if (!mController) return;
    engine::CharacterController& controller = *mController;
    engine::Transform& body = transform();
    const float verticalVelocity = controller.velocity().y;

    bool grounded = controller.isGrounded() || body.position() == mLastGroundedPosition;
    if (grounded) mLastGroundedPosition = body.position();
    if (!grounded && !mIsFalling) grounded = GroundBehind();

    if (verticalVelocity < kFallingSpeed && !grounded) {
        const bool wasFalling = mIsFalling;
        mIsFalling = true;
        ProbeFall(wasFalling);
    } else if (verticalVelocity >= kFallingSpeed) {
        mIsFalling = false;
    }

    if (!grounded && mClimbingState == ClimbState::NotClimbing) mSpeedY += engine::Physics::gravity().y * dt;

    const float look = dt * kLookSmoothing;
    mRotationX = engine::Mathf::Lerp(mRotationX, mTargetRotationX, look);
    const float bodyYaw = engine::Mathf::LerpAngle(body.eulerAngles().y, mTargetRotationY, look);
    body.SetRotation(Quaternion::Euler(0.f, bodyYaw, 0.f));

    if (grounded && !mJustJumped && mSpeedY < 1.f) mSpeedY = kGroundStickSpeed;
    if (engine::HasCollisionFlag(controller.collisionFlags(), engine::CollisionFlags::Above)) mSpeedY = -std::fabs(mSpeedY);
    controller.Move(Vector3(mSpeedX, mSpeedY, mSpeedZ) * dt);
    Unstick();

    mSpeedX = mSpeedZ = 0.f;
    if (grounded && !mJustJumped && mSpeedY < 1.f) mSpeedY = 0.f;
    mJustJumped = false;
    IsJumping = mSpeedY > 0.f;
    mIsGrounded = grounded;

    const Vector3 position = body.position();
    // A frame without time has no speed to measure (rather than 0/0).
    const Vector3 moved = dt > 0.f ? (position - mLastPosition) / dt : Vector3::zero;
    mTmp = Vector3(moved.x, 0.f, moved.z);
    mLastPosition = position;
    *LocalPlayerState::IsGrounded = grounded;
    *LocalPlayerState::HorizontalVelocity = mTmp.magnitude();
    mWasFalling = mIsFalling;
}

void PawnMovement::Unstick() {
    // Walking but not moving at all: lift the capsule a little off whatever edge holds it, once per spot.
    engine::CharacterController& controller = *mController;
    if (std::fabs(mSpeedX) <= 0.5f && std::fabs(mSpeedZ) <= 0.5f) return;
    if (controller.velocity().sqrMagnitude() > 0.000001f) return;
    const Vector3 position = transform().position();
    if ((position - m_LastCorrectionPos).sqrMagnitude() <= 0.0001f) return;
    m_LastCorrectionPos = position;
    // Not while the offline game is paused (its time scale is only nearly 0).
    if (engine::Time::timeScale() == 1.f) controller.Move(transform().up() * kUnstickLift);
}

Vector3 PawnMovement::Position() const { return transform().position(); }

void PawnMovement::SetState(const Vector3& position, float yaw, float pitch) {
    transform().SetPositionAndRotation(position, Quaternion::Euler(0.f, yaw, 0.f));
    SetAimAngle(pitch);
}

void PawnMovement::SetAimAngle(float angle) {
    engine::GameObject* pivot = mAimPivot.get();
    if (!pivot) return;
    pivot->transform().SetLocalRotation(Quaternion::Euler(mAimCorrectionX + angle, mAimCorrectionY, 0.f));
    if (engine::GameObject* target = _aimTarget.get())
        target->transform().SetPosition(pivot->transform().position() + pivot->transform().forward() * kAimTargetDistance);
}

void PawnMovement::SetAimCorrection(float x, float y) {
    mAimCorrectionX = x;
    mAimCorrectionY = y;
}

void PawnMovement::AddRecoil(float r) { mRotationX = mTargetRotationX = mRotationX - r; }
void PawnMovement::RemoveRecoil(float r) { mRotationX = mTargetRotationX = mRotationX + r; }

void PawnMovement::ReInit() {
    Command = MovementCommand{};
    mSpeedX = mSpeedY = mSpeedZ = 0.f;
    mRotationX = mTargetRotationX = mTargetRotationY = 0.f;
}

bool PawnMovement::IsInSqrRange(const Vector3& position, float sqrDistance) const {
    return (transform().position() - position).sqrMagnitude() <= sqrDistance;
}

void PawnMovement::ForcePosition(const Vector3& position) { transform().SetPosition(position); }
void PawnMovement::ForceRotation(float yaw) { transform().SetRotation(Quaternion::Euler(0.f, yaw, 0.f)); }

}  // namespace torvex
