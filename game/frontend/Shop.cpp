/*
 * Runs the weapon shop from two sources: items loaded once in Awake, and money, ownership and
 * equipment read from PlayerPrefs on each query, with no copy kept here. A purchase takes the
 * money and then marks the weapon as owned. Equipping writes the slot that fits the item's kind
 * and then raises EquippedWeaponChanged.
 */
#include "game/frontend/Shop.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/frontend/MoneyUI.h"
#include "game/frontend/WeaponShopItem.h"

namespace torvex {
namespace {

// The number is checked before the cast, so a stored value that names no weapon turns into the
// fallback.
WeaponId StoredWeapon(std::string_view key, WeaponId fallback) {
    const int stored = engine::PlayerPrefs::GetInt(key, -1);
    return IsWeaponId(stored) ? static_cast<WeaponId>(stored) : fallback;
}

}  // namespace

void Shop::Awake() {
    try {
        mWeaponShopItems = LoadItems();
    } catch (const engine::AssetError& e) {
        // The list is assigned only after LoadItems has returned, so it stays empty here and
        // GetShopItem throws for every weapon.
        engine::Log::Error(std::string("the shop screen offers no weapons: ") + e.what());
    }
}

std::vector<engine::AssetRef<WeaponShopItem>> Shop::LoadItems() {
    auto items = engine::Resources::LoadAll<WeaponShopItem>(WeaponShopItem::kResourceFolder);
    // GetShopItem returns the first match, so a second item for the same weapon could never be
    // reached; the load is refused instead.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (items[j]->weaponId == items[i]->weaponId)
                throw engine::AssetError("shop items \"" + items[j]->path() + "\" and \"" + items[i]->path() +
                                         "\" are both for the weapon " + std::string(WeaponIdName(items[i]->weaponId)));
    for (const auto& item : items) {
        int definitions = 0;
        for (const auto& params : WeaponParams::GetAll()) definitions += params->weaponId == item->weaponId ? 1 : 0;
        // Counting all matches catches a doubled definition as well as a missing one.
        if (definitions != 1)
            throw engine::AssetError("shop item \"" + item->path() + "\" needs exactly one weapon definition of " +
                                     std::string(WeaponIdName(item->weaponId)) + ", found " + std::to_string(definitions));
    }
    return items;
}

int Shop::Money() const { return engine::PlayerPrefs::GetInt(kMoneyKey, InitialMoney); }

void Shop::SetMoney(int money) {
    engine::PlayerPrefs::SetInt(kMoneyKey, money);
    NotifyMoneyChanged();
}

void Shop::NotifyMoneyChanged() {
    if (_moneyUI) _moneyUI->OnMoneyChanged(Money());
}

const WeaponShopItem& Shop::GetShopItem(WeaponId id) const {
    for (const auto& item : mWeaponShopItems)
        if (item->weaponId == id) return *item;
    throw std::out_of_range("the shop has no item for the weapon " + std::string(WeaponIdName(id)));
}

std::string Shop::PurchasedKey(WeaponId id) {
    // The numeric id is part of the key, so renumbering WeaponId would detach purchases already
    // stored.
    return std::string(kPurchasedKeyPrefix) + std::to_string(static_cast<int>(id));
}

bool Shop::IsWeaponPurchased(WeaponId id) const {
    return IsDefaultWeapon(id) || engine::PlayerPrefs::GetInt(PurchasedKey(id), 0) == 1;
}

void Shop::SetWeaponPurchased(WeaponId id) { engine::PlayerPrefs::SetInt(PurchasedKey(id), 1); }

// For an owned weapon the && stops before GetShopItem, which would throw if that weapon had no
// item.
bool Shop::CanPurchase(WeaponId id) const { return !IsWeaponPurchased(id) && Money() >= GetShopItem(id).price; }

void Shop::PurchaseWeapon(WeaponId id) {
    if (IsWeaponPurchased(id)) return;
    // The price is looked up before anything is written, so a weapon without an item throws with
    // the money untouched.
    const int price = GetShopItem(id).price;
    const int money = Money();
    // An exact amount is enough: 1000 coins and a price of 1000 leave 0.
    if (money < price) return;
    SetMoney(money - price);
    SetWeaponPurchased(id);
}

WeaponId Shop::GetEquippedPrimaryWeapon() const { return StoredWeapon(kPrimaryKey, DefaultPrimaryWeapon); }
WeaponId Shop::GetEquippedSecondaryWeapon() const { return StoredWeapon(kSecondaryKey, DefaultSecondaryWeapon); }

void Shop::EquipPrimaryWeapon(WeaponId id) { engine::PlayerPrefs::SetInt(kPrimaryKey, static_cast<int>(id)); }
void Shop::EquipSecondaryWeapon(WeaponId id) { engine::PlayerPrefs::SetInt(kSecondaryKey, static_cast<int>(id)); }

bool Shop::IsWeaponEquipped(const WeaponShopItem& item) const {
    // Only the slot of the item's own kind is compared.
    return item.weaponId == (item.IsPrimaryWeapon() ? GetEquippedPrimaryWeapon() : GetEquippedSecondaryWeapon());
}

bool Shop::CanEquip(WeaponId id) const { return IsWeaponPurchased(id) && !IsWeaponEquipped(GetShopItem(id)); }

void Shop::EquipWeapon(WeaponId id) {
    if (!IsWeaponPurchased(id)) return;
    if (GetShopItem(id).IsPrimaryWeapon())
        EquipPrimaryWeapon(id);
    else
        EquipSecondaryWeapon(id);
    // Raised after the slot is written, so a listener asking IsWeaponEquipped gets the new answer.
    // EquipPrimaryWeapon and EquipSecondaryWeapon raise nothing when called directly.
    EquippedWeaponChanged.Raise();
}

}  // namespace torvex
