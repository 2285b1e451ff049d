/*
 * Builds a fixed stock of pawn bodies at wake-up and lends them out through a deque of handles. A
 * body waits inactive in the list; GetPawn takes it off, moves it to the parking spot and
 * activates it there, and ReturnPawn switches it off and lists it again. Because the list holds
 * handles, a body destroyed elsewhere reads as null, and both taking and counting pass over it.
 */
#include "game/character/pawn/PawnPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace torvex {
namespace {
const engine::Vector3 kParked{PawnPool::kParkedCoordinate, PawnPool::kParkedCoordinate, PawnPool::kParkedCoordinate};
}

void PawnPool::Awake() {
    if (_bodyTemplate.empty() || !engine::Templates::Has(_bodyTemplate)) {
        engine::Log::Error("PawnPool \"" + gameObject().name() + "\": no body template is registered under \"" +
                           _bodyTemplate + "\"; the pool stays empty");
        return;
    }
    // Built under an inactive holder so that no body wakes before its first life.
    auto& holder = engine::GameObject::Create("PoolFill", &transform());
    holder.SetActive(false);
    for (int i = 0; i < _poolSize; ++i) {
        auto& body = engine::Instantiate(_bodyTemplate, kParked, engine::Quaternion::identity, &holder.transform());
        // Switched off while still under the inactive holder; an active body would wake as soon as
        // it moved under the pool.
        body.SetActive(false);
        body.transform().SetParent(&transform());
        mAvailableInstances.emplace_back(&body);
    }
    // Destroyed only after the loop has moved the bodies out, so none of them is still its child.
    engine::Object::Destroy(&holder);
}

engine::GameObject* PawnPool::GetPawn() {
    while (!mAvailableInstances.empty()) {
        engine::GameObject* body = mAvailableInstances.front().get();
        mAvailableInstances.pop_front();
        if (!body) continue;   // destroyed by someone else: never handed out again
        body->transform().SetPositionAndRotation(kParked, engine::Quaternion::identity);
        body->SetActive(true);
        return body;
    }
    engine::Log::Error("PawnPool \"" + gameObject().name() + "\" has no body left (" + std::to_string(_poolSize) +
                       " built); the pawn gets none");
    return nullptr;
}

void PawnPool::ReturnPawn(engine::GameObject& body) {
    body.SetActive(false);
    engine::Handle<engine::GameObject> handle(&body);
    // A body is listed once at most, even if it is given back twice.
    mAvailableInstances.erase(std::remove(mAvailableInstances.begin(), mAvailableInstances.end(), handle),
                              mAvailableInstances.end());
    mAvailableInstances.push_front(handle);
}

int PawnPool::AvailableCount() const {
    // Counts live handles, not entries: with 13 bodies listed and one of them destroyed, the
    // answer is 12.
    return static_cast<int>(std::count_if(mAvailableInstances.begin(), mAvailableInstances.end(),
                                          [](const auto& h) { return static_cast<bool>(h); }));
}

}  // namespace torvex
