/*
 * Gives each engine object an id and a shared life record, and forwards destruction and scene
 * persistence to the World and SceneManager.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int NextInstanceId() {
    // Ids start at 1 and are shared by all clients in the process.
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

// Handles may outlive the object, so the record they share must read null from here on.
Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object, float delay) { World::Current().Destroy(object, delay); }
void Object::DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }

void Object::DontDestroyOnLoad(Object* object) {
    // A component keeps its whole game object; null is ignored.
    if (auto* go = dynamic_cast<GameObject*>(object)) SceneManager::DontDestroyOnLoad(*go);
    else if (auto* c = dynamic_cast<Component*>(object)) SceneManager::DontDestroyOnLoad(c->gameObject());
}

}  // namespace engine
