#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Handle.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

class PawnAnimations;

// Drops a falling remote pawn under gravity towards the landing height its owner predicted, so that a
// fall looks continuous although only a few records a second arrive. It runs in the late step, after
// the playback placed the pawn, and its height overrides the played-back one while it acts.
class PawnFallExtrapolation final : public PawnComponent {
public:
    enum class State : std::int32_t {
        NotFalling = 0,
        Falling = 1,
        FinishingFall = 2,
        FallCooldown = 3,
        PreFall = 4,
    };

    static constexpr float kPreFallTime = 0.2f;         // shorter falls are left to the playback
    static constexpr float kRecordJumpLimit = 2.f;      // a record this far off the body starts the fall there
    static constexpr float kStartFallSpeed = -0.2f;
    static constexpr float kArrivalDistance = 0.05f;
    static constexpr float kCooldownTime = 1.f;
    // The owner probes this deep for ground; a fall without a landing height goes no deeper than this
    // below the owner's last recorded height.
    static constexpr float kUnknownLandingDepth = 20.f;

    // Set by the state stream from each record whose flags are applied.
    bool falling = false;
    std::optional<float> predictedY;        // the owner's landing height; none when no ground was found
    std::optional<float> confirmedFutureY;  // the record's height; cleared when a fall starts
    std::optional<float> currentY;          // the body's height when that record arrived
    // Set by the playback: the played-back snapshot jumps.
    bool jumping = false;

    State CurrentState() const { return mState; }

    void OnAttached() override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Gravity towards `targetY` for one frame; true once the body is within the arrival distance of it.
    bool FallTo(float targetY);
    void SetBodyHeight(float y);
    void SetFalling(bool falling);

    State mState = State::NotFalling;
    float mFallStartTime = 0.f;
    float mFallFinishedTime = 0.f;
    float mY = 0.f;
    float mFallSpeed = 0.f;             // units per second, negative downwards
    float mLastRecordY = 0.f;           // the newest record's height, the floor of a fall without landing height
    engine::Handle<PawnAnimations> mPawnAnimations;
};

}  // namespace torvex
