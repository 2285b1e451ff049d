#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

// Interest groups: every pawn has a zone group of its own, and its state records and shot messages go
// alternately to that group and to everybody (group 0). The local pawn subscribes this client to the
// zone groups of the remote pawns within 20 units, measured every 2 s, so near pawns arrive at the
// full rate and far ones at half of it. Offline it does nothing.
class PawnInterestManagement final : public PawnComponent {
public:
    static constexpr float kMeasureInterval = 2.f;        // seconds of game time
    static constexpr float kObservedSqrDistance = 400.f;  // 20 units
    static constexpr int kHighestZonedOwnerId = 248;

    // On a remote pawn: whether it lay within 20 units of the local pawn at the last measurement.
    bool IsObserved() const { return mIsObserved; }
    // The owner's player id + 1, or 0 (everybody) for owner ids above 248.
    std::uint8_t ZoneId() const;

    // The interest group of the state record about to be written, set on the pawn's network object.
    void SetupViewGroup();
    // The interest group of the pawn's next shot message.
    std::uint8_t GetNextRpcGroup() { return NextGroup(mRpcGroupCounter); }

    void OnAttached() override;
    void OnDetached() override;

protected:
    void Update() override;

private:
    std::uint8_t NextGroup(std::int32_t& counter);
    void Measure();

    bool mIsObserved = false;
    // Both run on over every life of the body.
    std::int32_t mCounter = 0;
    std::int32_t mRpcGroupCounter = 0;
    float mLastTime = std::numeric_limits<float>::lowest();
    std::vector<std::uint8_t> mActiveCells;
    std::vector<std::uint8_t> mLastActiveCells;
    std::vector<std::uint8_t> mEnteredGroups;
    std::vector<std::uint8_t> mLeftGroups;

    // Every attached remote pawn, in attach order.
    static inline engine::PerClient<std::vector<engine::Handle<PawnInterestManagement>>> sOtherPawns;
};

}  // namespace torvex
