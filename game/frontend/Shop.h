#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

class MoneyUI;
class WeaponShopItem;

// The shop screen's own coins and its own bought and equipped weapons (one primary, one secondary), kept
// in the preferences store apart from the wallet and the armoury; nothing outside the screen reads them.
// The shop never flushes the store: the store writes these keys on its own schedule, all in one go.
class Shop final : public engine::Behaviour {
public:
    static constexpr int InitialMoney = 9999;
    static constexpr WeaponId DefaultPrimaryWeapon = WeaponId::Carbine;
    static constexpr WeaponId DefaultSecondaryWeapon = WeaponId::CQ16;
    static constexpr std::string_view kMoneyKey = "m";
    static constexpr std::string_view kPrimaryKey = "p";
    static constexpr std::string_view kSecondaryKey = "s";
    static constexpr std::string_view kPurchasedKeyPrefix = "w";   // followed by the id in decimal

    engine::Handle<MoneyUI> _moneyUI;   // optional
    engine::Event<> EquippedWeaponChanged;

    int Money() const;
    void SetMoney(int money);
    void NotifyMoneyChanged();

    // The one item of this weapon; throws std::out_of_range naming the weapon when there is none (the
    // items are checked for repeats when they load).
    const WeaponShopItem& GetShopItem(WeaponId id) const;
    // In the order of the files of the resource folder.
    const std::vector<engine::AssetRef<WeaponShopItem>>& GetAllWeaponShopItems() const { return mWeaponShopItems; }

    static bool IsDefaultWeapon(WeaponId id) { return id == DefaultPrimaryWeapon || id == DefaultSecondaryWeapon; }
    bool IsWeaponPurchased(WeaponId id) const;
    void SetWeaponPurchased(WeaponId id);
    bool CanPurchase(WeaponId id) const;
    void PurchaseWeapon(WeaponId id);

    // A stored value that names no weapon reads as nothing stored: the default of the kind.
    WeaponId GetEquippedPrimaryWeapon() const;
    WeaponId GetEquippedSecondaryWeapon() const;
    void EquipPrimaryWeapon(WeaponId id);
    void EquipSecondaryWeapon(WeaponId id);
    bool IsWeaponEquipped(const WeaponShopItem& item) const;
    bool CanEquip(WeaponId id) const;
    void EquipWeapon(WeaponId id);

    static std::string PurchasedKey(WeaponId id);

protected:
    // Loads the items. A broken item file (a negative price among them), a weapon with two items or an
    // item without exactly one weapon definition is an error naming it (logged), and the screen then
    // offers no cards.
    void Awake() override;

private:
    // Throws engine::AssetError naming the broken file or item.
    static std::vector<engine::AssetRef<WeaponShopItem>> LoadItems();

    std::vector<engine::AssetRef<WeaponShopItem>> mWeaponShopItems;
};

}  // namespace torvex
