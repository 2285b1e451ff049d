/*
 * Builds the strip of cards for one tab by cloning a hidden template, then scrolls to the equipped
 * weapon. Awake has to find the template before ShowWeapons can build anything. Each rebuild
 * destroys the former cards and refills mItemUIs, the list that RefreshEquippedLabels walks after
 * a rebuild, on enabling and on the shop's change event.
 */
#include "game/frontend/WeaponShopUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Prototype.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/frontend/ScrollToClosest.h"
#include "game/frontend/Shop.h"
#include "game/frontend/WeaponShopItem.h"
#include "game/frontend/WeaponShopItemUI.h"

namespace torvex {

void WeaponShopUI::Awake() {
    const auto cards = GetComponentsInChildren<WeaponShopItemUI>(true);
    if (cards.empty()) return;
    mTemplate = &cards.front()->gameObject();
    mTemplate->SetActive(false);
}

void WeaponShopUI::OnEnable() {
    if (_shop) _shop->EquippedWeaponChanged.Add<&WeaponShopUI::OnEquippedWeaponChanged>(this);
    // Changes made while this component was disabled were not heard, so the marks are brought up
    // to date here.
    RefreshEquippedLabels();
}

void WeaponShopUI::OnDisable() {
    if (_shop) _shop->EquippedWeaponChanged.Remove<&WeaponShopUI::OnEquippedWeaponChanged>(this);
}

void WeaponShopUI::ShowWeapons(bool primary) {
    // The template can turn up among these cards, so it is spared by identity; without it there
    // would be nothing left to clone.
    for (WeaponShopItemUI* card : GetComponentsInChildren<WeaponShopItemUI>())
        if (!mTemplate.Is(&card->gameObject())) Destroy(card->gameObject());
    // Cleared before the early return, so no handles to destroyed cards stay listed even when
    // nothing new is built.
    mItemUIs.clear();
    if (!_shop || !mTemplate) return;

    const WeaponId equipped = primary ? _shop->GetEquippedPrimaryWeapon() : _shop->GetEquippedSecondaryWeapon();
    // Stays null when no card of this tab holds the equipped weapon, and the strip is then asked
    // to scroll to null.
    WeaponShopItemUI* target = nullptr;
    int number = 0;
    for (const auto& item : _shop->GetAllWeaponShopItems()) {
        if (item->IsPrimaryWeapon() != primary) continue;
        // The shop checked when it loaded that every item has its definition.
        auto params = WeaponParams::Find(item->weaponId);
        if (!params) continue;
        engine::GameObject& copy = engine::ui::Prototype::Clone(*mTemplate, &transform());
        copy.SetActive(true);
        copy.transform().SetLocalScale(engine::Vector3::one);
        // Numbers the cards of this tab, not the shop's items: for a primary, a secondary and
        // another primary item, the primary tab names its cards "1" and "2".
        copy.SetName(std::to_string(++number));
        auto* card = copy.GetComponent<WeaponShopItemUI>();
        if (!card) continue;
        card->Init(item, std::move(params));
        mItemUIs.emplace_back(card);
        if (item->weaponId == equipped) target = card;
    }
    // The copies take their places in the strip now, so the strip measures them in this frame.
    if (auto* layout = GetComponent<engine::ui::LayoutGroup>(); layout && layout->isActiveAndEnabled()) layout->Apply();
    RefreshEquippedLabels();
    if (auto* snapping = GetComponentInParent<ScrollToClosest>()) snapping->ForceScroll(target);
}

void WeaponShopUI::RefreshEquippedLabels() {
    if (!_shop) return;
    for (const auto& card : mItemUIs)
        if (card && card->Item()) card->MarkEquipped(_shop->IsWeaponEquipped(*card->Item()));
}

}  // namespace torvex
