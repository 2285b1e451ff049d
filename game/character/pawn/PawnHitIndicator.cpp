/*
 * Keeps hits in a fixed set of timestamped slots and, each frame, turns the stored world position
 * of those still fresh into an angle relative to where the pawn stands and faces now.
 */
#include "game/character/pawn/PawnHitIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/hud/HitUI.h"

namespace torvex {

void PawnHitIndicator::OnAttached() {
    mHits.fill(HitInfo{});
    SetEnabled(View && View->isMine);
}

void PawnHitIndicator::OnHit(const engine::Vector3& origin) {
    HitInfo* oldest = &mHits.front();
    // Unused slots carry the lowest timestamp, so they fill up before a live hit is overwritten.
    for (HitInfo& hit : mHits)
        if (hit.timestamp < oldest->timestamp) oldest = &hit;
    *oldest = HitInfo{engine::Time::timeAsDouble(), origin};
}

void PawnHitIndicator::Update() {
    if (IsKilled()) {
        HitUI::HideAll();
        SetEnabled(false);
        return;
    }
    const double now = engine::Time::timeAsDouble();
    const engine::Vector3 position = transform().position();
    for (const HitInfo& hit : mHits) {
        if (!(now < hit.timestamp + Duration)) continue;
        engine::Vector3 direction = hit.origin - position;
        direction.y = 0.f;
        const engine::Vector3 local = transform().InverseTransformDirection(direction);
        float angle = engine::Vector3::Angle(engine::Vector3::forward, local);
        // Angle is unsigned, so local.x supplies the side: a hit from the right draws at 90 - 90 =
        // 0, from the left at 90 + 90 = 180.
        if (local.x < 0.f) angle = -angle;
        // 90 points up the screen: a hit from straight ahead shows at the top of the ring.
        HitUI::ShowHit(90.f - angle, static_cast<float>(1.0 - (now - hit.timestamp) / Duration));
    }
}

}  // namespace torvex
