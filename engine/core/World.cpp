/*
 * Moves behaviours through waking, enabling, starting, the per-frame hooks and destruction.
 * Adding, activating and enabling a component lead to Sync, which compares the wanted state with
 * the stored one and runs the hooks for the difference. Sync also fills the update lists and the
 * start queue; Dispatch skips an entry until RunPendingStarts has marked it started. Destruction
 * goes in steps: marking stops further work at once, teardown runs the last hooks, and freeing
 * unlinks the object before its memory is released. Removed list entries become null and are
 * squeezed out later by CompactLists, so indices hold while a list is walked.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

World& World::Current() { return Engine::Current().world(); }

// A hook that throws is logged and the frame goes on with the next component.
template <class F>
void World::Guarded(Behaviour& b, F&& hook) {
    try {
        hook(b);
    } catch (const std::exception& e) {
        Log::Error(b.name() + ": " + e.what());
    }
}

World::World() = default;
World::~World() { DestroyAll(); }

// The list owns objects through pointers, so the returned reference stays good when later
// creations make the vector grow.
GameObject& World::CreateObject(std::string name, Scene& scene) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    GameObject& go = *objects_.back();
    go.activeInHierarchy_ = true;   // a new object is a root and active
    return go;
}

// ---- lifecycle ------------------------------------------------------------------------------------------

void World::ComponentAdded(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    if (constructing()) {
        pendingWake_.push_back(behaviour);
        return;
    }
    Sync(*behaviour);
}

void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Components are woken in the order they were added, which is the order the builder made them.
    std::vector<Component*> wake;
    // Swapped out first because an Awake may add components or run a build of its own, which would
    // append to the list being walked.
    wake.swap(pendingWake_);
    // A behaviour can be queued twice, once when added and again when its object is activated
    // during the build. The second Sync finds it awake with its state settled and does nothing.
    for (Component* c : wake)
        if (!c->destroyed()) Sync(static_cast<Behaviour&>(*c));
}

void World::ActivationChanged(GameObject& root) {
    // Recompute "active in hierarchy" for the subtree; collect the objects whose state flipped, in
    // hierarchy order, then run their components' hooks.
    std::vector<GameObject*> flipped;
    auto refresh = [&](auto&& self, GameObject& go) -> void {
        Transform* parent = go.transform().parent();
        const bool active = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        // An object's descendants depend on it only through this flag, so when it holds, the
        // subtree below needs no visit. Activating a parent thus stops at a child that is itself
        // switched off.
        if (active == go.activeInHierarchy_) return;
        go.activeInHierarchy_ = active;
        flipped.push_back(&go);
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    refresh(refresh, root);

    // Hooks run only after the whole subtree has its new flags, so none of them sees a
    // half-updated hierarchy.
    for (GameObject* go : flipped) {
        if (!go->activeInHierarchy_) {
            for (auto& c : go->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->StopAllRoutines();
        }
        // By index, since a hook may add components to this object and make the vector reallocate.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (!b) continue;
            // Only activation waits for the end of a build; deactivation is settled at once.
            if (constructing() && go->activeInHierarchy_) pendingWake_.push_back(b);
            else Sync(*b);
        }
    }
}

void World::EnabledChanged(Behaviour& behaviour) {
    if (constructing() && !behaviour.awoken_) return;   // the end of the build decides
    Sync(behaviour);
}

// Brings a behaviour's hooks in line with its object's state. Re-entrant: a hook may change the state
// again, and the nested call settles it.
void World::Sync(Behaviour& b) {
    if (b.destroyed() && !b.tearingDown_) return;   // a pending destroy is settled at the frame's end
    GameObject& go = b.gameObject();
    const bool inHierarchy = go.activeInHierarchy_ && !b.tearingDown_;
    if (inHierarchy && !b.awoken_) {
        // Set before the call, so that a nested Sync from inside Awake doesn't wake it again.
        // Awake needs an active object but not an enabled behaviour.
        b.awoken_ = true;
        b.Awake();
        if (b.destroyed() && !b.tearingDown_) return;
    }
    // The object's flag is read again because Awake may have deactivated it since inHierarchy was
    // taken.
    const bool want = b.awoken_ && inHierarchy && go.activeInHierarchy_ && b.enabled_;
    if (want == b.activeAndEnabled_) return;
    // Stored before the hooks so that nested calls compare against the new state. If OnEnable
    // disables its own behaviour, the inner Sync sees true against false, unregisters it and runs
    // OnDisable, and the outer call has nothing left to do.
    b.activeAndEnabled_ = want;
    if (want) {
        b.enableOrder_ = ++enableCounter_;
        Register(b);
        // A behaviour disabled and enabled again before its Start keeps its single queue entry,
        // but sorts by the newer enableOrder_.
        if (!b.started_ && !b.inStartQueue_) {
            b.inStartQueue_ = true;
            pendingStarts_.push_back(&b);
        }
        b.OnEnable();
    } else {
        Unregister(b);
        b.OnDisable();
    }
}

void World::Register(Behaviour& b) {
    if (b.updateIndex_ >= 0) return;
    auto& list = updateLists_[static_cast<int>(b.executionGroup())];
    b.updateIndex_ = static_cast<int>(list.size());
    list.push_back(&b);
}

void World::Unregister(Behaviour& b) {
    if (b.updateIndex_ < 0) return;
    // The index is valid only in the list chosen at registration, so executionGroup() must give
    // the same answer here as it did there.
    updateLists_[static_cast<int>(b.executionGroup())][b.updateIndex_] = nullptr;
    b.updateIndex_ = -1;
    listsDirty_ = true;
}

void World::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (auto& list : updateLists_) {
        std::size_t out = 0;
        // Packs in place and keeps the order: A, null, B becomes A, B, and B's index goes from 2
        // to 1. The write position never passes the read position.
        for (Behaviour* b : list) {
            if (!b) continue;
            b->updateIndex_ = static_cast<int>(out);
            list[out++] = b;
        }
        list.resize(out);
    }
}

// ---- frame steps ----------------------------------------------------------------------------------------

void World::RunPendingStarts() {
    // Behaviours enabled by a Start land in the fresh queue and are started in this same call, as
    // a further batch sorted on its own.
    while (!pendingStarts_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStarts_);
        std::stable_sort(batch.begin(), batch.end(), [](const Behaviour* a, const Behaviour* b) {
            if (a->executionGroup() != b->executionGroup()) return a->executionGroup() < b->executionGroup();
            return a->enableOrder_ < b->enableOrder_;
        });
        for (Behaviour* b : batch) {
            // Cleared even when the entry is skipped below, so a behaviour disabled while it
            // waited is queued again at its next enable.
            b->inStartQueue_ = false;
            if (b->started_ || !b->activeAndEnabled_ || b->destroyed()) continue;
            // Set before Start runs: a Start that throws is not repeated, and the per-frame hooks
            // follow regardless.
            b->started_ = true;
            Guarded(*b, [](Behaviour& s) { s.Start(); });
        }
    }
}

template <class F>
void World::Dispatch(unsigned char idleHook, F&& step) {
    for (auto& list : updateLists_) {
        // Index loop: the list may grow while it is walked; new entries have not started yet.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i];
            if (!b || !b->started_) continue;
            if (b->idleHooks_ & idleHook) {
                idleFound_ = idleFound_ || b->idleHooks_ == Behaviour::kIdleAll;
                continue;
            }
            Guarded(*b, step);
        }
    }
}

void World::RunFixedUpdate() { Dispatch(Behaviour::kIdleFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); }); }
void World::RunUpdate() { Dispatch(Behaviour::kIdleUpdate, [](Behaviour& b) { b.Update(); }); }
void World::RunLateUpdate() {
    Dispatch(Behaviour::kIdleLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    // Dropping comes before compacting so that the holes it makes are closed in the same frame.
    DropIdleBehaviours();
    CompactLists();
}

// Only here, once the frame's hooks are done: taking entries out while a list is walked would move the
// entries after them.
void World::DropIdleBehaviours() {
    if (!idleFound_) return;
    idleFound_ = false;
    for (auto& list : updateLists_)
        for (Behaviour*& b : list)
            if (b && b->idleHooks_ == Behaviour::kIdleAll) {
                // The behaviour stays activeAndEnabled_; with -1 a later Unregister does nothing,
                // and disabling then enabling it registers it afresh.
                b->updateIndex_ = -1;
                b = nullptr;
                listsDirty_ = true;
            }
}

void World::ApplicationPaused(bool paused) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        if (go.destroyed() || !go.activeInHierarchy_) continue;
        for (std::size_t c = 0; c < go.components_.size(); ++c)
            if (auto* b = dynamic_cast<Behaviour*>(go.components_[c].get()); b && b->activeAndEnabled_)
                b->OnApplicationPause(paused);
    }
}

// ---- destruction ----------------------------------------------------------------------------------------

void World::MarkDestroyed(Component& c) {
    if (c.destroyed()) return;
    c.MarkDestroyed();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Leaves activeAndEnabled_ as it was, so that the Sync in TearDown still finds a
        // difference and calls OnDisable.
        Unregister(*b);
        b->StopAllRoutines();
        Engine::Current().delayedCalls().CancelAll(*b);
    }
}

void World::MarkDestroyed(GameObject& go) {
    if (go.destroyed()) return;
    go.MarkDestroyed();
    for (auto& c : go.components_) MarkDestroyed(*c);
    for (Transform* child : go.transform().children()) MarkDestroyed(child->gameObject());
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->destroyed()) return;
    if (delay > 0.f) {
        // The time is absolute: a delay of 2.5 asked for at 10.0 falls due at 12.5. The life
        // record lets FlushDestroys drop the entry if the object has gone by then.
        delayedDestroys_.push_back({Time::timeAsDouble() + delay, object->life(), object});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkDestroyed(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) return;   // a transform goes only with its object
        MarkDestroyed(*c);
    } else {
        return;
    }
    pendingDestroys_.push_back(object);
}

void World::TearDown(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b || b->tearingDown_) return;
    // Lets Sync past its check for destroyed behaviours and forces the wanted state to false. It
    // also keeps teardown to one run when an object is queued both by itself and under its parent.
    b->tearingDown_ = true;
    Sync(*b);   // OnDisable when it was enabled
    if (b->awoken_) b->OnDestroy();
}

void World::TearDown(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) TearDown(*go.components_[i]);
    for (std::size_t i = 0; i < go.transform().children().size(); ++i)
        TearDown(go.transform().children()[i]->gameObject());
}

void World::FreeComponent(Component& c) {
    HierarchyChanged();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->inStartQueue_) std::erase(pendingStarts_, b);
        std::erase(pendingWake_, static_cast<Component*>(b));
    }
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Each nested call erases the child from its parent's children_, which is what brings the loop to
// an end.
void World::Free(GameObject& go) {
    // Children first, so that each detaches from a parent that still exists.
    while (!go.transform().children().empty()) Free(go.transform().children().back()->gameObject());
    for (auto& c : go.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            if (b->inStartQueue_) std::erase(pendingStarts_, b);
            std::erase(pendingWake_, static_cast<Component*>(b));
        }
    if (Transform* parent = go.transform().parent()) std::erase(parent->children_, &go.transform());
    go.transform().parent_ = nullptr;
    // Only flagged here; the memory goes when objects_ is swept, so pointers to this object later
    // in a destroy batch can still be read.
    go.freed_ = true;
    objectsFreed_ = true;
    HierarchyChanged();
}

void World::FlushDestroys(double now) {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!d.life->object) {
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
        } else if (d.due <= now) {
            // Copied out first, because d refers to the element about to be erased. After an erase
            // the next entry sits at i, so i doesn't advance.
            Object* object = d.object;
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
            Destroy(object, 0.f);
        } else {
            ++i;
        }
    }
    // Teardown hooks may destroy more; keep going until nothing is pending.
    while (!pendingDestroys_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroys_);
        // The whole batch is torn down before any of it is freed, so OnDisable and OnDestroy can
        // still reach the other objects in it.
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) TearDown(*go);
            else TearDown(static_cast<Component&>(*o));
        }
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // A child queued before its parent may already have been freed along with it.
                if (!go->freed_) Free(*go);
            } else {
                FreeComponent(static_cast<Component&>(*o));
            }
        }
    }
    if (objectsFreed_) {
        objectsFreed_ = false;
        CompactLists();
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->freed_; });
    }
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (object->destroyed()) {
        // Already pending: finish it now.
        std::erase(pendingDestroys_, object);
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkDestroyed(*go);
        TearDown(*go);
        if (!go->freed_) Free(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) return;
        MarkDestroyed(*c);
        TearDown(*c);
        FreeComponent(*c);
        return;
    }
    CompactLists();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->freed_; });
    objectsFreed_ = false;
}

void World::DestroySceneObjects(const Scene& scene) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        // Roots are enough, as marking and teardown descend to the children. Destroy only marks
        // and queues, so objects_ doesn't shrink during the walk.
        if (&go.scene() == &scene && !go.transform().parent() && !go.destroyed()) Destroy(&go, 0.f);
    }
    FlushDestroys(Time::timeAsDouble());
}

void World::DestroyAll() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        if (!go.transform().parent() && !go.destroyed()) Destroy(&go, 0.f);
    }
    delayedDestroys_.clear();
    FlushDestroys(0.0);
    objects_.clear();
}

}  // namespace engine
