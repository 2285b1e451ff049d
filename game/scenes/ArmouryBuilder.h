#pragma once

namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace torvex {

// The armoury of the main screen: the button that opens it on the main canvas, and the screen itself on
// a canvas of its own over the main one (tabs, pages, the six rating bars, the turning preview, buy,
// equip and rent, back), with the preview's camera drawn over that canvas. The screen is built hidden.
class ArmouryBuilder {
public:
    ArmouryBuilder() = delete;

    static constexpr const char* kOpenButton = "ArmouryButton";
    static constexpr const char* kCanvas = "ArmouryCanvas";
    static constexpr const char* kPanel = "ArmouryPanel";
    static constexpr const char* kPrimaryTab = "ArmouryPrimaryTab";
    static constexpr const char* kSecondaryTab = "ArmourySecondaryTab";
    static constexpr const char* kSniperTab = "ArmourySniperTab";
    static constexpr const char* kNextButton = "ArmouryNextButton";
    static constexpr const char* kPrevButton = "ArmouryPrevButton";
    static constexpr const char* kPurchaseButton = "ArmouryPurchaseButton";
    static constexpr const char* kEquipButton = "ArmouryEquipButton";
    static constexpr const char* kRentButton = "ArmouryRentButton";
    static constexpr const char* kBackButton = "ArmouryBackButton";
    static constexpr const char* kWeaponNameText = "ArmouryWeaponName";
    static constexpr const char* kStatusText = "ArmouryStatus";
    static constexpr const char* kMoneyText = "ArmouryMoney";
    static constexpr const char* kPreviewPanel = "ArmouryPreviewPanel";
    static constexpr const char* kPreviewParent = "ArmouryPreviewParent";
    static constexpr const char* kPreviewCamera = "3DCamera";
    // Over the main canvas (0), under the fader (100) and a shown advert.
    static constexpr int kSortingOrder = 10;

    static void Build(engine::Scene& scene, engine::ui::RectTransform& mainCanvas);
};

}  // namespace torvex
