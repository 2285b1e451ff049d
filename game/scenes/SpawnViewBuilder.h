#pragma once

namespace engine::ui {
class RectTransform;
}

namespace torvex {

class SpawnView;

// The buy-before-spawn view on a screen of the match canvas: the coins, the loadout panel with its
// paging buttons, the four extras, the weapon lines and the spawn button. The prices of the extras
// are chosen here.
class SpawnViewBuilder {
public:
    SpawnViewBuilder() = delete;

    static constexpr int kKevlarPrice = 300;
    static constexpr int kGrenadesPrice = 200;
    static constexpr int kSpeedPrice = 150;
    static constexpr int kRadarPrice = 250;

    // Object names that tests and the screenshots look for (the spawn button's is MainSceneBuilder's).
    static constexpr const char* kKevlarButton = "KevlarButton";
    static constexpr const char* kGrenadesButton = "GrenadesButton";
    static constexpr const char* kRadarButton = "RadarButton";
    static constexpr const char* kSpeedButton = "SpeedButton";
    static constexpr const char* kNextButton = "NextLoadoutButton";
    static constexpr const char* kPrevButton = "PrevLoadoutButton";
    static constexpr const char* kRebuyButton = "RebuyButton";
    static constexpr const char* kCoinsText = "SpawnCoins";
    static constexpr const char* kLoadoutPanel = "LoadoutPanel";
    static constexpr const char* kLoadoutName = "LoadoutName";
    static constexpr const char* kWeaponLines = "WeaponLines";
    static constexpr const char* kWeaponLine = "WeaponLine";
    static constexpr const char* kLineBuyButton = "BuyButton";

    // Fills `screen` (a full-screen rectangle) and returns its view, which hides itself as it wakes.
    static SpawnView& Build(engine::ui::RectTransform& screen);
};

}  // namespace torvex
