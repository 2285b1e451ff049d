#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace torvex {

class ScrollToClosest;
class Shop;
class WeaponShopItem;

// The shop screen's detail panel: the name of the card in the centre of the strip, and the purchase or
// equip button that applies to it.
class WeaponDetail final : public engine::Behaviour {
public:
    engine::Handle<ScrollToClosest> _snapping;
    engine::Handle<engine::ui::Text> _nameText;
    engine::Handle<engine::ui::Button> _equipButton;
    engine::Handle<engine::ui::Button> _purchaseButton;
    engine::Handle<Shop> _shop;

    const engine::AssetRef<WeaponShopItem>& CurrentItem() const { return mCurrentItem; }

    void Clear();
    void Refresh();
    void Equip();
    // A bought weapon is equipped at once.
    void Purchase();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::AssetRef<WeaponShopItem> mCurrentItem;
    engine::Handle<engine::GameObject> mSelectedObject;
    bool mWasSomethingSelected = false;
};

}  // namespace torvex
