#include "game/frontend/MainScreenAdBonusCoins.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/foundation/ButtonExtensions.h"
#include "game/frontend/Money.h"
#include "game/frontend/Stats.h"

namespace torvex {

void MainScreenAdBonusCoins::OnEnable() {
    engine::ui::Button* button = _button.get();
    if (!button) return;
    if (!CanShowAd()) button->gameObject().SetActive(false);
    // Removed and added again so that repeated enabling binds it once.
    ButtonExtensions::RemovePointerDownListener<&MainScreenAdBonusCoins::Play>(*button, this);
    ButtonExtensions::AddPointerDownListener<&MainScreenAdBonusCoins::Play>(*button, this);
}

void MainScreenAdBonusCoins::Start() { StartRoutine(Polling()); }

engine::Routine MainScreenAdBonusCoins::Polling() {
    while (true) {
        engine::ui::Button* button = _button.get();
        if (!button || button->gameObject().activeSelf()) co_return;
        button->gameObject().SetActive(CanShowAd());
        co_await engine::Wait::Seconds(kPollInterval);
    }
}

void MainScreenAdBonusCoins::Play(engine::GameObject& /*button*/) {
    engine::ui::Button* button = _button.get();
    if (!button) return;
    // Not interactive while an advert shows, so it cannot be started twice; back at once when none
    // could be shown, rather than dead until the screen is loaded again.
    button->SetInteractable(false);
    if (!PlayAd()) button->SetInteractable(true);
}

void MainScreenAdBonusCoins::OnAdPlayed(bool finished) {
    if (engine::ui::Button* button = _button.get()) button->SetInteractable(true);
    if (!finished) return;
    if (Money* money = _money.get()) {
        money->Add(_value);
        money->Save();   // a reward the player watched for is not left to a later flush
    }
    if (Stats* stats = engine::Object::FindObjectOfType<Stats>()) stats->RefreshMoney();
}

}  // namespace torvex
