#include "game/frontend/PlayAdButton.h"

#include "engine/core/GameObject.h"
#include "game/frontend/AfterMatchAdBonusManager.h"

namespace torvex {

void PlayAdButton::OnEnable() {
    AfterMatchAdBonusManager* manager = adBonusManager.get();
    gameObject().SetActive(manager && manager->CanShowAd());
}

void PlayAdButton::OnClick() {
    if (AfterMatchAdBonusManager* manager = adBonusManager.get()) manager->PlayAd();
    gameObject().SetActive(false);   // the offer is made once, whatever the outcome
}

}  // namespace torvex
