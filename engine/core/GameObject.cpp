/*
 * Builds game objects, attaches components to them and finds them again. Construction gives each
 * object its Transform first, so components attached later can copy that pointer. Activation
 * changes and new components are recorded here and then reported to the current World. The lookups
 * walk the World's object list in order and pass over destroyed or inactive objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), scene_(&scene) {
    // Wired by hand because Attach copies transform_, which is still null at this point.
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = this;
    transform->transform_ = transform.get();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return SceneManager::GetActiveScene().CreateObject(std::move(name)); }

GameObject& GameObject::Create(std::string name, Transform* parent) {
    // A child joins its parent's scene even when another scene is active.
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
    World& world = World::Current();
    // Parenting may deactivate the new object; wake only once it hangs in its final place.
    world.BeginConstruction();
    GameObject& go = scene.CreateObject(std::move(name));
    if (parent) go.transform().SetParent(parent, false);
    world.EndConstruction();
    return go;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A destroyed object still records the flag, but the World is not told.
    if (destroyed()) return;
    World::Current().ActivationChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->transform_ = transform_;
    // Taken before the move empties the pointer; ComponentAdded needs it once the component is
    // fully linked.
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (Engine* e = Engine::CurrentOrNull()) e->world().HierarchyChanged();
    if (!destroyed()) World::Current().ComponentAdded(ref);
}

GameObject* GameObject::Find(std::string_view name) {
    for (auto& go : World::Current().objects())
        if (!go->destroyed() && go->activeInHierarchy_ && go->name() == name) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : World::Current().objects())
        if (!go->destroyed() && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : World::Current().objects())
        if (!go->destroyed() && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
    return out;
}

}  // namespace engine
