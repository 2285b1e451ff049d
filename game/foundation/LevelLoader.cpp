/*
 * LoadScene starts a coroutine that keeps the running operation in mOperation, where Progress
 * reads it until a later load replaces it.
 */
#include "game/foundation/LevelLoader.h"

#include <utility>

#include "engine/core/SceneManager.h"

namespace torvex {

void LevelLoader::LoadScene(std::string name) { StartRoutine(LoadSceneRoutine(std::move(name))); }

float LevelLoader::Progress() const { return mOperation ? mOperation->progress() : 0.f; }

engine::Routine LevelLoader::LoadSceneRoutine(std::string name) {
    mOperation = engine::SceneManager::LoadSceneAsync(name);
    co_await *mOperation;
}

}  // namespace torvex
