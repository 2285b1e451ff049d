#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ExecutionGroup.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;

// The objects of one engine and their lifecycle: wake, enable, start, the per-frame dispatch by execution
// group, deferred destruction.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    GameObject& CreateObject(std::string name, Scene& scene);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    // Tears down every object of the scene now (a single-mode scene load).
    void DestroySceneObjects(const Scene& scene);
    void DestroyAll();

    // While a scene or template is being built, waking waits until the outermost build ends, so the
    // builder can set a component's fields before its Awake runs.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // Lifecycle notifications from objects and components.
    void ComponentAdded(Component& component);
    void ActivationChanged(GameObject& object);
    void EnabledChanged(Behaviour& behaviour);

    // Frame steps.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ApplicationPaused(bool paused);
    void FlushDestroys(double now);

    int NextInstanceId() { return ++lastInstanceId_; }
    unsigned& transformEpoch() { return transformEpoch_; }
    // Increases whenever a component is added to or freed from an object, an object is freed, or a
    // transform changes parent or sibling place: a pass that keeps what it found in the hierarchy (the
    // interface's drawing order) reads it again only when this moved.
    unsigned hierarchyEpoch() const { return hierarchyEpoch_; }
    void HierarchyChanged() { ++hierarchyEpoch_; }

private:
    void Sync(Behaviour& behaviour);
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void Free(GameObject& object);
    void FreeComponent(Component& component);
    void CompactLists();
    void DropIdleBehaviours();
    template <class F>
    void Dispatch(unsigned char idleHook, F&& step);
    template <class F>
    static void Guarded(Behaviour& behaviour, F&& hook);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::array<std::vector<Behaviour*>, kExecutionGroupCount> updateLists_;
    bool listsDirty_ = false;
    bool idleFound_ = false;   // a behaviour with nothing in any per-frame hook is still in the lists
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Object*> pendingDestroys_;
    struct DelayedDestroy {
        double due;
        std::shared_ptr<struct ObjectLife> life;
        Object* object;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Component*> pendingWake_;
    int constructionDepth_ = 0;
    int lastInstanceId_ = 0;
    unsigned enableCounter_ = 0;
    unsigned transformEpoch_ = 0;
    unsigned hierarchyEpoch_ = 0;
    bool objectsFreed_ = false;
};

}  // namespace engine
