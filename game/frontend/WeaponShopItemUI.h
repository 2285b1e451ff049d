#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace torvex {

class CenterInScrollRect;
class WeaponParams;
class WeaponShopItem;

// One card of the shop screen's strip: the weapon's picture, its name and the equipped mark.
class WeaponShopItemUI final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Image> _weaponImage;      // shows the item's sprite
    engine::Handle<engine::GameObject> _equippedLabel;   // optional
    engine::Handle<engine::ui::Text> _weaponNameLabel;

    const engine::AssetRef<WeaponShopItem>& Item() const { return mWeaponItem; }
    const engine::AssetRef<WeaponParams>& Params() const { return mParams; }

    // The name label shows the weapon's identifier (such as "SCRifle"), not the definition's display name.
    void Init(engine::AssetRef<WeaponShopItem> item, engine::AssetRef<WeaponParams> params);
    void MarkEquipped(bool equipped);
    // Scales the picture only, so the card's own rectangle (and so its place in the strip) stays.
    void Scale(const engine::Vector3& scale);
    bool LerpToCenter(float lerpSpeed);

protected:
    void Awake() override;

private:
    engine::AssetRef<WeaponParams> mParams;
    engine::AssetRef<WeaponShopItem> mWeaponItem;
    engine::Handle<CenterInScrollRect> mCentering;
};

}  // namespace torvex
