/*
 * Each frame Update has Closest drop, scale and compare the cards, then moves the chosen one
 * towards the centre. The pointer handlers move nothing themselves: they set the drag flag and the
 * forced target, which Update reads on its next run.
 */
#include "game/frontend/ScrollToClosest.h"

#include <cfloat>

#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/WeaponShopItemUI.h"

namespace torvex {
namespace {

engine::Vector3 WorldPosition(const engine::Component& c) {
    if (auto* rect = c.GetComponent<engine::ui::RectTransform>()) rect->UpdatePlacement();
    return c.transform().position();
}

}  // namespace

void ScrollToClosest::Awake() {
    // A hundredth of the screen's width: a finger's wobble on a tap is not yet a drag.
    engine::ui::EventSystem::Current().pixelDragThreshold = engine::SaturatingCast<int>(engine::Screen::width() * 0.01f);
}

void ScrollToClosest::ForceScroll(WeaponShopItemUI* target) { mForcedScrollTarget = target; }

WeaponShopItemUI* ScrollToClosest::Closest() {
    const engine::Vector3 centre = _center ? WorldPosition(*_center) : WorldPosition(*this);
    const float width = static_cast<float>(engine::Screen::width());
    WeaponShopItemUI* candidate = nullptr;
    float best = FLT_MAX;
    // Walking backwards keeps the indices still to be visited valid after an erase, and together
    // with the <= below it gives ties to the earlier card.
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        WeaponShopItemUI* card = mChildren[i].get();
        if (!card || !card->gameObject().activeInHierarchy()) {
            mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const engine::Vector3 d = centre - WorldPosition(*card);
        // Without a known screen width (headless, before a size is set) every picture keeps full size.
        const float scale = width > 0.f ? engine::Mathf::Max(0.f, 1.f - engine::Mathf::Abs(d.x) / width) : 1.f;
        // On a screen 1080 wide, a card 270 to the side gets 1 - 270 / 1080 = 0.75; from a full
        // width away it gets 0.
        card->Scale(engine::Vector3(scale, scale, scale));
        // The squared distance loses its fraction, so cards 2.1 and 2.11 away (4.41 and 4.45) tie
        // at 4.
        const float distance = static_cast<float>(engine::SaturatingCast<int>(d.x * d.x + d.y * d.y));
        if (distance <= best) {
            best = distance;
            candidate = card;
        }
    }
    return candidate;
}

void ScrollToClosest::Update() {
    // The hierarchy is searched only while the list is empty, as on the first frame or once every
    // card has been dropped.
    if (mChildren.empty())
        for (WeaponShopItemUI* card : GetComponentsInChildren<WeaponShopItemUI>()) mChildren.emplace_back(card);
    if (mChildren.empty()) return;
    WeaponShopItemUI* candidate = Closest();
    // Closest has to run even with a forced target, because it also scales the cards.
    if (mForcedScrollTarget) candidate = mForcedScrollTarget.get();
    if (mDragging || !candidate) return;
    mIsSnapped = candidate->LerpToCenter(_lerpSpeed);
    CurrentItem = &candidate->gameObject();
    // The target is held until it has snapped; released earlier, a nearer card would pull the
    // strip back.
    if (mForcedScrollTarget && mIsSnapped) mForcedScrollTarget = nullptr;
}

void ScrollToClosest::OnBeginDrag(const engine::ui::PointerEventData&) {
    mDragging = true;
    // A drag cancels the forced target, so on release the strip goes to whichever card is then
    // nearest.
    mForcedScrollTarget = nullptr;
}

void ScrollToClosest::OnEndDrag(const engine::ui::PointerEventData&) { mDragging = false; }

void ScrollToClosest::OnPointerClick(const engine::ui::PointerEventData& eventData) {
    if (mDragging) return;
    engine::GameObject* hit = eventData.hitObject.get();
    mForcedScrollTarget = hit ? hit->GetComponentInParent<WeaponShopItemUI>() : nullptr;
}

}  // namespace torvex
