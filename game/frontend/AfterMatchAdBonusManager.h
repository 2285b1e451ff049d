#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/frontend/AdBehaviour.h"

namespace engine::ui {
class Text;
}

namespace torvex {

class ScoreManager;

// After a match: a watched advert doubles the coins earned in it. Offered only when something was earned.
class AfterMatchAdBonusManager final : public AdBehaviour {
public:
    engine::Handle<ScoreManager> scoreManager;
    engine::Handle<engine::ui::Text> bonusAmountText;
    std::vector<engine::Handle<engine::GameObject>> gameObjectsToEnableAfterAd;

protected:
    void Awake() override;
    bool CanShowIfAvailable() override;
    void OnAdPlayed(bool finished) override;
};

}  // namespace torvex
