/*
 * Indexes the scene's list by name in Awake, and Show then activates objects through that index.
 */
#include "game/foundation/GameObjectHelper.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace torvex {

void GameObjectHelper::Awake() {
    mByName.clear();
    for (const NamedObject& entry : _gameObjects)
        if (!mByName.emplace(entry.name, entry.gameObject).second)
            throw std::invalid_argument("GameObjectHelper on \"" + gameObject().name() + "\" lists the name \"" + entry.name + "\" twice");
}

void GameObjectHelper::Show(std::string_view objectName, bool exclusive) {
    auto it = mByName.find(objectName);
    if (it == mByName.end())
        throw std::out_of_range("GameObjectHelper on \"" + gameObject().name() + "\" has no object named \"" + std::string(objectName) + "\"");
    // The lookup comes first, so an unknown name throws before anything is hidden.
    if (exclusive)
        for (auto& [key, object] : mByName)
            if (object) object->SetActive(false);
    // In exclusive mode the target was hidden with the rest, so this has to come last.
    if (it->second) it->second->SetActive(true);
}

}  // namespace torvex
