#pragma once

namespace engine::ui {
class RectTransform;
}

namespace torvex {

// The main screen's bonus button: an advert watched to the end pays kBonusCoins.
class BonusCoinsBuilder {
public:
    static constexpr const char* kBonusButton = "BonusCoinsButton";
    static constexpr int kBonusCoins = 200;

    static void Build(engine::ui::RectTransform& canvas);
};

}  // namespace torvex
