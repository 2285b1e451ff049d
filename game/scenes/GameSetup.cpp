/*
 * Runs the game's registrations in one fixed order, started by a static initialiser or by an
 * earlier explicit call.
 */
#include "game/scenes/GameSetup.h"

#include "game/foundation/GameLayers.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/MapSceneBuilder.h"
#include "game/scenes/PawnTemplates.h"
#include "game/scenes/ShootingSceneBuilder.h"
#include "game/scenes/TouchControlsCanvas.h"

namespace torvex {

void GameSetup::RegisterAll() {
    // A function-local static is initialised once, on the first call, so later calls skip the
    // lambda.
    static const bool registered = [] {
        GameLayers::Register();
        TeamSpawning::RegisterRemoteCalls();
        PawnTemplates::Register();
        ShootingSceneBuilder::Register();
        TouchControlsCanvas::Register();
        MapSceneBuilder::RegisterMapScenes();
        return true;
    }();
    (void)registered;
}

namespace {
const bool kRegistered = (GameSetup::RegisterAll(), true);
}

}  // namespace torvex
