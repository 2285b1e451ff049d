/*
 * Hides the bonus objects on waking and reveals them once a finished advert has doubled the match
 * money, which is saved before the screen changes.
 */
#include "game/frontend/AfterMatchAdBonusManager.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/match/ScoreManager.h"

namespace torvex {

void AfterMatchAdBonusManager::Awake() {
    for (const auto& object : gameObjectsToEnableAfterAd)
        if (engine::GameObject* go = object.get()) go->SetActive(false);
}

bool AfterMatchAdBonusManager::CanShowIfAvailable() {
    // A missing score manager counts as nothing earned, so no advert is offered.
    const ScoreManager* score = scoreManager.get();
    return score && score->MoneyEarned() > 0;
}

void AfterMatchAdBonusManager::OnAdPlayed(bool finished) {
    ScoreManager* score = scoreManager.get();
    // A skipped advert, or a score manager gone by now, changes neither the money nor the hidden
    // objects.
    if (!finished || !score) return;
    const int bonus = score->DoubleEarnedMoney();
    engine::PlayerPrefs::Save();   // a reward the player watched for is not left to a later flush
    if (engine::ui::Text* text = bonusAmountText.get()) text->text = std::to_string(bonus);
    for (const auto& object : gameObjectsToEnableAfterAd)
        if (engine::GameObject* go = object.get()) go->SetActive(true);
}

}  // namespace torvex
