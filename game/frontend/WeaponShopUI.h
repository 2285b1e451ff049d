#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace torvex {

class Shop;
class WeaponShopItemUI;

// On the strip's content: fills it with one card per shop item of the chosen tab, copied from the card
// template (the first card under it when it wakes, kept hidden), and keeps their equipped marks current.
class WeaponShopUI final : public engine::Behaviour {
public:
    engine::Handle<Shop> _shop;

    // Bound to the screen's tab buttons.
    void ShowPrimaryWeapons() { ShowWeapons(true); }
    void ShowSecondaryWeapons() { ShowWeapons(false); }
    void ShowWeapons(bool primary);
    void RefreshEquippedLabels();

    const std::vector<engine::Handle<WeaponShopItemUI>>& ItemUIs() const { return mItemUIs; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEquippedWeaponChanged() { RefreshEquippedLabels(); }

    engine::Handle<engine::GameObject> mTemplate;
    std::vector<engine::Handle<WeaponShopItemUI>> mItemUIs;
};

}  // namespace torvex
