#pragma once
// The buy-before-spawn view as a player goes through it, as conditions for a harness's RunUntil: each
// taps and then says whether it is done.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/hud/SpawnView.h"
#include "game/scenes/MainSceneBuilder.h"
#include "tests/support/MatchFlow.h"

namespace torvex::test {

// Taps SPAWN every frame until the local pawn exists.
inline bool TapSpawnUntilThePawnLives() {
    Press(MainSceneBuilder::kSpawnButton);
    return PawnMovement::Local() != nullptr;
}

// Taps an extra's button every 20 frames until the view reports it bought (the lifting cover may take
// the first taps).
inline auto TapUntilBought(std::string button, bool (SpawnView::*bought)() const) {
    return [button = std::move(button), bought] {
        const SpawnView* view = engine::Object::FindObjectOfType<SpawnView>();
        if (view && (view->*bought)()) return true;
        if (engine::Time::frameCount() % 20 == 0) Press(button);
        return false;
    };
}

}  // namespace torvex::test
