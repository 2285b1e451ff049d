#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/foundation/BoolVariable.h"

namespace torvex {

// While enabled, keeps a component enabled exactly when a flag variable holds true (false when
// inverted). Enabling applies the current value at once; when disabled the target keeps its state.
class SetComponentEnabledFromVariable final : public engine::Behaviour {
public:
    bool _inverseCondition = false;
    engine::AssetRef<BoolVariable> _variable;
    engine::Handle<engine::Behaviour> _target;

protected:
    void OnEnable() override {
        if (!_variable) return;
        _variable->Changed.Add<&SetComponentEnabledFromVariable::Apply>(this);
        Apply(_variable->Value());
    }
    void OnDisable() override {
        if (_variable) _variable->Changed.Remove<&SetComponentEnabledFromVariable::Apply>(this);
    }

private:
    void Apply(bool value) {
        if (engine::Behaviour* target = _target.get()) target->SetEnabled(value != _inverseCondition);
    }
};

}  // namespace torvex
