/*
 * Binds one shop item and its weapon definition to the widgets of a card. Init keeps both
 * references and sets the name and picture; the equipped mark, the picture's scale and the
 * centering are then driven by calls from outside.
 */
#include "game/frontend/WeaponShopItemUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/frontend/CenterInScrollRect.h"
#include "game/frontend/WeaponShopItem.h"

namespace torvex {

void WeaponShopItemUI::Awake() { mCentering = GetComponent<CenterInScrollRect>(); }

void WeaponShopItemUI::Init(engine::AssetRef<WeaponShopItem> item, engine::AssetRef<WeaponParams> params) {
    mWeaponItem = std::move(item);
    mParams = std::move(params);
    // An empty item still replaces the previous one, but the label and the picture keep what they
    // showed before.
    if (!mWeaponItem) return;
    if (_weaponNameLabel) _weaponNameLabel->text = std::string(WeaponIdName(mWeaponItem->weaponId));
    if (_weaponImage) _weaponImage->sprite = mWeaponItem->sprite;
}

void WeaponShopItemUI::MarkEquipped(bool equipped) {
    if (_equippedLabel) _equippedLabel->SetActive(equipped);
}

void WeaponShopItemUI::Scale(const engine::Vector3& scale) {
    if (_weaponImage) _weaponImage->transform().SetLocalScale(scale);
}

// Returns false when Awake found no centering component on this object.
bool WeaponShopItemUI::LerpToCenter(float lerpSpeed) { return mCentering && mCentering->LerpToCenter(lerpSpeed); }

}  // namespace torvex
