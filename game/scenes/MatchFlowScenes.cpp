/*
 * Gives the scene manager a builder for the name of each match flow scene and registers the round
 * timer's remote calls, from a static initialiser or an explicit call.
 */
#include "game/scenes/MatchFlowScenes.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/foundation/SceneNames.h"
#include "game/match/RoomTimer.h"
#include "game/scenes/ConnectionLostSceneBuilder.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"

namespace torvex {

void MatchFlowScenes::Register() {
    // The initialiser of a function-local static runs once, even with concurrent callers, so a
    // repeated call skips the registrations.
    static const bool registered = [] {
        RoomTimer::RegisterRemoteCalls();
        engine::SceneManager::RegisterBuilder(std::string(SceneNames::kMainScene), &MainSceneBuilder::Build);
        engine::SceneManager::RegisterBuilder(std::string(SceneNames::kShopScene), &ShopSceneBuilder::Build);
        engine::SceneManager::RegisterBuilder(std::string(SceneNames::kConnectionLostScene),
                                              &ConnectionLostSceneBuilder::Build);
        return true;
    }();
    (void)registered;
}

namespace {
const bool kRegistered = (MatchFlowScenes::Register(), true);
}

}  // namespace torvex
