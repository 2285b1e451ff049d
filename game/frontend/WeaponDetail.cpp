/*
 * Polls the strip each frame and, when another card reaches the centre, takes that card's item and
 * redraws the panel. The button handlers act on the same item through the shop and then redraw, so
 * the buttons follow the shop's new state.
 */
#include "game/frontend/WeaponDetail.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/ScrollToClosest.h"
#include "game/frontend/Shop.h"
#include "game/frontend/WeaponShopItem.h"
#include "game/frontend/WeaponShopItemUI.h"
#include "game/hud/UIExtensions.h"

namespace torvex {
namespace {

void Show(engine::Handle<engine::ui::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void WeaponDetail::Awake() {
    if (_equipButton) UIExtensions::SetOnClickListener<&WeaponDetail::Equip>(*_equipButton, this);
    if (_purchaseButton) UIExtensions::SetOnClickListener<&WeaponDetail::Purchase>(*_purchaseButton, this);
}

void WeaponDetail::OnEnable() {
    // Refresh returns early while there is no item, so the panel is emptied first.
    Clear();
    Refresh();
}

void WeaponDetail::Update() {
    engine::GameObject* current = _snapping ? _snapping->CurrentItem.get() : nullptr;
    // While the strip reports no card, the last one stays selected.
    if (current && !mSelectedObject.Is(current)) {
        mSelectedObject = current;
        auto* card = current->GetComponent<WeaponShopItemUI>();
        mCurrentItem = card ? card->Item() : nullptr;
        Refresh();
    }
    const bool selected = static_cast<bool>(mSelectedObject);
    // Clears once, on the frame the selection is lost, not on each frame without one.
    if (!selected && mWasSomethingSelected) Clear();
    mWasSomethingSelected = selected;
}

void WeaponDetail::Clear() {
    Show(_equipButton, false);
    Show(_purchaseButton, false);
    if (_nameText) _nameText->text.clear();
}

void WeaponDetail::Refresh() {
    if (!mCurrentItem || !_shop) return;
    if (_nameText) _nameText->text = std::string(WeaponIdName(mCurrentItem->weaponId));
    Show(_purchaseButton, _shop->CanPurchase(mCurrentItem->weaponId));
    Show(_equipButton, _shop->CanEquip(mCurrentItem->weaponId));
}

void WeaponDetail::Equip() {
    if (!mCurrentItem || !_shop) return;
    _shop->EquipWeapon(mCurrentItem->weaponId);
    Refresh();
}

void WeaponDetail::Purchase() {
    if (!mCurrentItem || !_shop) return;
    // Has to come before Equip, which works on the same item and expects it to be bought.
    _shop->PurchaseWeapon(mCurrentItem->weaponId);
    Equip();
    Refresh();
}

}  // namespace torvex
