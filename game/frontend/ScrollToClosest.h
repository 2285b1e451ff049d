#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class RectTransform;
}

namespace torvex {

class WeaponShopItemUI;

// On the strip's scroll view: every frame it scales each card's picture by its distance from the centre
// and, unless a drag is in progress, glides the nearest card (or the forced target) to the centre. A tap
// on a card, not during a drag, makes that card the forced target until it has arrived.
class ScrollToClosest final : public engine::Behaviour,
                              public engine::ui::IBeginDragHandler,
                              public engine::ui::IEndDragHandler,
                              public engine::ui::IPointerClickHandler {
public:
    engine::Handle<engine::ui::RectTransform> _center;   // marks the strip's centre
    float _lerpSpeed = 10.f;
    // The card object in the centre, or none.
    engine::Handle<engine::GameObject> CurrentItem;

    // None clears the forced target.
    void ForceScroll(WeaponShopItemUI* target);
    WeaponShopItemUI* ForcedScrollTarget() const { return mForcedScrollTarget.get(); }
    bool IsSnapped() const { return mIsSnapped; }
    bool IsDragging() const { return mDragging; }
    const std::vector<engine::Handle<WeaponShopItemUI>>& Children() const { return mChildren; }

    void OnBeginDrag(const engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(const engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Removes destroyed and hidden cards; scales the rest; the nearest, earlier cards winning ties.
    WeaponShopItemUI* Closest();

    bool mIsSnapped = false;
    bool mDragging = false;
    engine::Handle<WeaponShopItemUI> mForcedScrollTarget;
    std::vector<engine::Handle<WeaponShopItemUI>> mChildren;
};

}  // namespace torvex
