#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace torvex {

// Activates another object when this one wakes.
class EnableGameObject final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> _gameObject;

protected:
    void Awake() override {
        if (engine::GameObject* go = _gameObject.get()) go->SetActive(true);
    }
};

}  // namespace torvex
