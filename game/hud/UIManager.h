#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"

namespace torvex {

// A component scenes may hold, reachable through a settable static.
class UIManager final : public engine::Behaviour {
public:
    static UIManager* Instance() { return sInstance->get(); }
    static void SetInstance(UIManager* instance) { *sInstance = instance; }

private:
    static inline engine::PerClient<engine::Handle<UIManager>> sInstance;
};

}  // namespace torvex
