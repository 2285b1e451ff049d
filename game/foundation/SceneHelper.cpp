/*
 * Wraps one scene load so that callers need not name the scene.
 */
#include "game/foundation/SceneHelper.h"

#include "engine/core/SceneManager.h"
#include "game/foundation/SceneNames.h"

namespace torvex {

void SceneHelper::LoadConnectionFailureScene() { engine::SceneManager::LoadScene(SceneNames::kConnectionLostScene); }

}  // namespace torvex
