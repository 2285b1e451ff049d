#pragma once
#include "game/foundation/BaseButton.h"
#include "game/match/GameManager.h"

namespace torvex {

// Leaves the match for the main screen on pointer down.
class GoToMainMenuButton final : public BaseButton {
protected:
    void OnClick() override { GameManager::GoToMainScene(); }
};

}  // namespace torvex
