#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/foundation/BoolVariable.h"

namespace torvex {

// While enabled, keeps an object active exactly when a flag variable holds true (false when inverted).
// Enabling applies the current value at once; when disabled the object keeps its last state.
class SetActiveFromVariable final : public engine::Behaviour {
public:
    bool _inverseCondition = false;
    engine::AssetRef<BoolVariable> _variable;
    engine::Handle<engine::GameObject> _target;   // may be empty

protected:
    void OnEnable() override {
        if (!_variable) return;
        _variable->Changed.Add<&SetActiveFromVariable::Apply>(this);
        Apply(_variable->Value());
    }
    void OnDisable() override {
        if (_variable) _variable->Changed.Remove<&SetActiveFromVariable::Apply>(this);
    }

private:
    void Apply(bool value) {
        if (engine::GameObject* target = _target.get()) target->SetActive(value != _inverseCondition);
    }
};

}  // namespace torvex
