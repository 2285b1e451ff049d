#pragma once
#include <array>
#include <limits>

#include "engine/math/Vector3.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

// The local pawn's hit directions: the last few hits, each drawn into the screen's hit ring for a
// second from the direction it came from, fading as it ages. Only the local player's own pawn runs it.
class PawnHitIndicator final : public PawnComponent {
public:
    static constexpr int MaxIndicatorCount = 5;
    static constexpr double Duration = 1.0;   // seconds of local game time

    struct HitInfo {
        double timestamp = std::numeric_limits<double>::lowest();   // lowest: never shown
        engine::Vector3 origin;
    };

    // The oldest slot takes the hit.
    void OnHit(const engine::Vector3& origin);

    void OnAttached() override;

protected:
    void Update() override;

private:
    std::array<HitInfo, MaxIndicatorCount> mHits{};
};

}  // namespace torvex
