#pragma once
#include <limits>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/character/pawn/EntityInterpolation.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/match/TimeIntegrator.h"

namespace torvex {

class PawnFallExtrapolation;
class PawnInterestManagement;
class PawnMovement;
class PawnVisibility;

// Plays a remote pawn back a fixed delay behind its owner: the poses of the state stream go into a
// ring of snapshots stamped with round time, and each frame the pawn is placed at the blend for the
// owner's smoothed clock minus the delay (shorter for a pawn near the local one, whose records also
// come twice as often). Unseen pawns are placed at most five times a second.
class PawnInterpolation final : public PawnComponent {
public:
    static constexpr int kSnapshots = 100;
    static constexpr float kTimeIntegrationRate = 0.1f;
    static constexpr float kDelay = 0.4f;            // seconds behind the owner
    static constexpr float kObservedDelay = 0.2f;    // for a pawn within the interest distance
    static constexpr float kUnseenPlacementInterval = 0.2f;

    // True in the frames in which the playback placed the pawn.
    bool PositionReady() const { return mPositionReady; }
    // The local real time since start-up, the clock the owner's time is mapped onto.
    static float LocalTime();

    // A pose of the owner at `networkTime` (seconds since the round began); snapshots older than the
    // newest kept one are refused.
    void AddState(float networkTime, const engine::Vector3& position, float yaw, float pitch, bool jumping);

    void OnAttached() override;

protected:
    void Awake() override;
    void Update() override;

private:
    static constexpr float kNever = std::numeric_limits<float>::lowest();

    bool mPositionReady = false;
    bool mHasData = false;
    float mLastT = kNever;
    float mLastUpdateTime = kNever;
    // Rebuilt at every attach: each life starts with an empty ring and a fresh clock.
    std::optional<TimeIntegrator> mTimeIntegrator;
    std::optional<EntityInterpolation> mEntityInterpolation;
    EntityInterpolation::EntityState mResult;

    engine::Handle<PawnMovement> mMovement;
    engine::Handle<PawnVisibility> mVisibility;
    engine::Handle<PawnFallExtrapolation> mFallExtrapolation;
    engine::Handle<PawnInterestManagement> mInterestManagement;
};

}  // namespace torvex
