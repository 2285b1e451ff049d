#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Shared by an object and every handle to it; `object` becomes null the moment the object is destroyed,
// while the memory of the object itself lives until the end of the frame.
struct ObjectLife {
    class Object* object = nullptr;
};

// Base of everything the engine owns: game objects and their components.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    // True from the moment Destroy was asked for.
    bool destroyed() const { return life_->object == nullptr; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Marks the object destroyed at once; its teardown and release happen at the end of the frame
    // (or after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.f);
    static void Destroy(Object& object, float delay = 0.f) { Destroy(&object, delay); }
    // Tears the object down now. For tests and pools.
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    void MarkDestroyed() { life_->object = nullptr; }
    friend class World;

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
