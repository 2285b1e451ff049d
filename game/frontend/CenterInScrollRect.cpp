/*
 * Slides the scroll content sideways toward the position that centres this card; the caller
 * repeats LerpToCenter each frame until it returns true.
 */
#include "game/frontend/CenterInScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace torvex {

void CenterInScrollRect::Awake() { mParentScrollRect = GetComponentInParent<engine::ui::ScrollRect>(); }

bool CenterInScrollRect::LerpToCenter(float lerpSpeed) {
    engine::ui::RectTransform* content = mParentScrollRect ? mParentScrollRect->content.get() : nullptr;
    if (!content) return false;
    if (auto* own = GetComponent<engine::ui::RectTransform>()) own->UpdatePlacement();
    content->UpdatePlacement();
    const engine::Vector3 card = transform().localPosition();
    engine::Transform& moved = content->transform();
    // The content moves opposite to the card: a card at x 600 needs the content at -600. The
    // content keeps its own y.
    const engine::Vector3 target(-card.x, moved.localPosition().y, -card.z);
    // With a frame of 0.02 s and speed 10 the step is 0.2 of the way, so from 0 toward -600 it
    // reaches -120.
    const engine::Vector3 now =
        engine::Vector3::Lerp(moved.localPosition(), target, engine::Time::deltaTime() * lerpSpeed);
    moved.SetLocalPosition(now);
    const engine::Vector2 remaining(target.x - now.x, target.y - now.y);
    return remaining.sqrMagnitude() < kSnappedSqrDistance;
}

}  // namespace torvex
