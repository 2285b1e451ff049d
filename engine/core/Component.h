#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a game object. Its name is its object's name.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    // Inline and without a trip through the object: systems ask for it for every component they touch.
    Transform& transform() const { return *transform_; }
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    bool attached() const { return gameObject_ != nullptr; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;   // the object's, set with gameObject_
};

}  // namespace engine
