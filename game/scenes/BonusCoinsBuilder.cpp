/*
 * Puts the free-coins button on a canvas and hands it, with the shared Money resource and the
 * amount, to the component that runs the offer. That component sits on the canvas object, not on
 * the button.
 */
#include "game/scenes/BonusCoinsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/MainScreenAdBonusCoins.h"
#include "game/frontend/Money.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

void BonusCoinsBuilder::Build(engine::ui::RectTransform& canvas) {
    // Bottom right, above the share and store buttons.
    auto& button = SceneWidgets::Panel(canvas, kBonusButton, "FREE COINS +200", engine::Vector2(1.f, 0.f),
                                       engine::Vector2(-40.f, 224.f), engine::Vector2(260.f, 64.f),
                                       engine::Color(0.2f, 0.6f, 0.3f, 1.f));
    auto& bonus = canvas.gameObject().AddComponent<MainScreenAdBonusCoins>();
    bonus._button = &button.AddComponent<engine::ui::Button>();
    bonus._money = engine::Resources::Load<Money>(Money::kResourcePath);
    // The button's caption spells out its 200 separately, so both have to change together.
    bonus._value = kBonusCoins;
}

}  // namespace torvex
