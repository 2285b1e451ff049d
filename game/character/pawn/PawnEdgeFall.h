#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

class PawnMovement;

// Rescues the local player's own pawn when it stands still on a ledge with nothing below its front:
// the capsule would otherwise rest on the edge for good. It rolls the pawn over the edge for half a
// second with the player's input off, while the movement's gravity drops it.
//
// Its steps run in the LedgeRoll group, before the movement, so the roll's push and the movement's
// fall happen in the same frame.
class PawnEdgeFall final : public PawnComponent {
public:
    enum class State : std::int32_t {
        RollingOverEdge = 0,
        Falling = 1,   // never entered
        Normal = 2,
    };

    static constexpr float kStillSpeedSqr = 0.25f;        // moving faster than 0.5 per second never rolls
    static constexpr float kStillDistanceSqr = 0.0001f;   // moved less than 0.01 since the last step
    static constexpr float kProbeLift = 1.f;
    static constexpr float kProbeLength = 2.4f;
    static constexpr float kRollSeconds = 0.5f;
    static constexpr float kRollSpeedLimitSqr = 9.f;      // the push grows only while slower than 3 per second
    static constexpr float kRollAcceleration = 10.f;      // per second, per second

    PawnEdgeFall() : PawnComponent(engine::ExecutionGroup::LedgeRoll) {}

    // Editor value: how far ahead of the body the ground is probed.
    float _offset = 0.5f;

    State CurrentState() const { return mState; }

    void OnAttached() override;
    void OnDetached() override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void TryStartRoll();
    void Roll(float dt);
    // Ends a roll early or on time; the player's input always comes back with it.
    void EndRoll();

    // Straight, right, left, in the body's space.
    static constexpr std::array<engine::Vector3, 3> TestOffsets{
        engine::Vector3(0.f, 0.f, 0.f), engine::Vector3(1.f, 0.f, 0.f), engine::Vector3(-1.f, 0.f, 0.f)};

    State mState = State::Normal;
    float mTime = 0.f;
    float mRollingSpeed = 0.f;
    engine::Vector3 mRollingDirection;
    int DefaultLayerMask = 0;
    engine::Handle<engine::CharacterController> mController;
    engine::Handle<PawnMovement> mMovement;

    // Set when a roll starts and cleared at every frame's first step, so a second late step in the
    // same frame leaves the pawn alone.
    static inline engine::PerClient<bool> sMoving{false};
};

}  // namespace torvex
