/*
 * Keeps an ordered list without duplicates, matching objects by their shared life() record.
 */
#include "game/foundation/GameObjectRuntimeSet.h"

#include <algorithm>

namespace torvex {

void GameObjectRuntimeSet::Add(engine::GameObject* object) {
    if (!object || object->destroyed()) return;
    const auto& identity = object->life();
    if (std::any_of(mItems.begin(), mItems.end(), [&](const Entry& e) { return e.identity == identity; })) return;
    // The entry shares ownership of the identity, so no new object's record can take the same
    // address while the entry exists.
    mItems.push_back({identity, engine::Handle<engine::GameObject>(object)});
}

void GameObjectRuntimeSet::Remove(const engine::GameObject* object) {
    if (!object) return;
    const auto& identity = object->life();
    auto it = std::find_if(mItems.begin(), mItems.end(), [&](const Entry& e) { return e.identity == identity; });
    // Erasing keeps the order of the rest: taking B out of A, B, C leaves A, C.
    if (it != mItems.end()) mItems.erase(it);
}

// Returns a separate vector, so the set can change while a caller loops over the result.
std::vector<engine::Handle<engine::GameObject>> GameObjectRuntimeSet::Items() const {
    std::vector<engine::Handle<engine::GameObject>> out;
    out.reserve(mItems.size());
    for (const Entry& e : mItems) out.push_back(e.object);
    return out;
}

}  // namespace torvex
