#pragma once

namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace torvex {

// The self-contained shop screen: an overlay canvas over the main screen, opened by a button on the
// main canvas, with the two tabs, the coin counter, the snapping strip of cards and the detail panel.
class WeaponShopBuilder {
public:
    static constexpr const char* kOpenButton = "WeaponShopButton";
    static constexpr const char* kCanvas = "WeaponShopCanvas";
    static constexpr const char* kCloseButton = "WeaponShopCloseButton";
    static constexpr const char* kPrimaryTab = "PrimaryWeaponsTab";
    static constexpr const char* kSecondaryTab = "SecondaryWeaponsTab";
    static constexpr const char* kCoinText = "WeaponShopCoins";
    static constexpr const char* kStrip = "WeaponShopStrip";
    static constexpr const char* kViewport = "WeaponShopViewport";
    static constexpr const char* kContent = "WeaponShopContent";
    static constexpr const char* kCenter = "WeaponShopCenter";
    static constexpr const char* kCardTemplate = "WeaponCard";
    static constexpr const char* kDetail = "WeaponDetail";
    static constexpr const char* kDetailName = "WeaponDetailName";
    static constexpr const char* kPurchaseButton = "PurchaseButton";
    static constexpr const char* kEquipButton = "EquipButton";

    // The screen in `scene`, and its open button on `mainCanvas`.
    static void Build(engine::Scene& scene, engine::ui::RectTransform& mainCanvas);
};

}  // namespace torvex
