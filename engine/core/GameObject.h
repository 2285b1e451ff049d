/*
 * Ties components to a named object in a scene and answers typed lookups over one object, its
 * ancestors, its subtree or the whole World. The object owns its components, and lookups hand out
 * raw pointers that carry no ownership. Subtree searches share one depth-first walk, while the
 * World-wide ones go through the World's object list. Component's and Object's lookup templates
 * are defined here too, because their bodies need the complete GameObject.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// A named object of a scene: active flag, layer, tag, transform and an ordered list of components.
class GameObject final : public Object {
public:
    // Creates an object in the active scene (in the scene under construction while a builder runs).
    static GameObject& Create(std::string name = "GameObject");
    // A null parent falls back to the active scene.
    static GameObject& Create(std::string name, Transform* parent);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // An active object wakes (and enables) the component inside this call, unless a scene or template
    // is being built, in which case it wakes when the build ends.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        // The reference stays valid after the move, since only ownership changes hands and the
        // component keeps its heap address.
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // Returns the first match in attachment order. Destroyed components can still sit in the list
    // until they are released, so they are skipped here.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (T* t = ComponentCast<T>::From(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (T* t = ComponentCast<T>::From(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    // Starts at this object and climbs to the root. Active flags are not checked, so a component
    // on an inactive ancestor is found as well.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    // The object itself is searched before its children. If it is inactive and includeInactive is
    // false, the result is null even when a child has a T.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            // Returning false on the first hit ends the whole walk, not just the current branch.
            return found == nullptr;
        });
        return found;
    }
    // Results follow the walk: this object's matches, then the first child's entire subtree, then
    // the next child's.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const GameObject& go) {
            auto mine = go.GetComponents<T>();
            out.insert(out.end(), mine.begin(), mine.end());
            return true;
        });
        return out;
    }
    // May contain components already marked destroyed, so callers that iterate it must check
    // destroyed() themselves.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first active object with this name, or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);

    // Depth first, the object itself first; stops when `visit` returns false.
    template <class F>
    bool Visit(bool includeInactive, F&& visit) const {
        // An inactive object is skipped with its entire subtree, yet the result is true so that
        // its siblings are still visited.
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject().Visit(includeInactive, visit)) return false;
        return true;
    }

    // Points into components_, whose first element is the transform, so it needs no separate
    // release.
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    // Owns the components in attachment order, which decides which one GetComponent returns when
    // several match.
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Starts false, unlike activeSelf_, so a new object stays out of the active-only lookups until
    // this is set.
    bool activeInHierarchy_ = false;
    bool freed_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
};

// Component's lookups forward to its object.
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/World.h"

namespace engine {

// Takes the first match in the World's object order. Without includeInactive, an object under an
// inactive parent is passed over even if its own flag is on.
template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (auto& go : World::Current().objects()) {
        if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

// Collects every live match, grouped by object in the World's order and by attachment order within
// an object.
template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (auto& go : World::Current().objects()) {
        if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        auto mine = go->GetComponents<T>();
        out.insert(out.end(), mine.begin(), mine.end());
    }
    return out;
}

}  // namespace engine
