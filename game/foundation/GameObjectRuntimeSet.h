#pragma once
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace torvex {

// The live scene objects of one kind (the pawns), kept in the order they were added. Starts empty
// with the asset and is never stored.
class GameObjectRuntimeSet final : public engine::Asset {
public:
    // Appends the object unless the set already holds it; an absent or destroyed object is ignored.
    void Add(engine::GameObject* object);
    // Removes the first entry that is this object. Identity outlives destruction, so an object can
    // take itself out from its teardown.
    void Remove(const engine::GameObject* object);
    int Count() const { return static_cast<int>(mItems.size()); }

    // The entries in order; an entry whose object was destroyed without being removed reads as null.
    std::vector<engine::Handle<engine::GameObject>> Items() const;

private:
    struct Entry {
        std::shared_ptr<engine::ObjectLife> identity;
        engine::Handle<engine::GameObject> object;
    };
    std::vector<Entry> mItems;
};

}  // namespace torvex
