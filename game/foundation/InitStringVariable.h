#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "game/foundation/StringVariable.h"

namespace torvex {

// Gives a text variable its scene's starting value when the component wakes.
class InitStringVariable final : public engine::Behaviour {
public:
    engine::AssetRef<StringVariable> _variable;
    std::string _value;

protected:
    void Awake() override {
        if (_variable) _variable->SetValue(_value);
    }
};

}  // namespace torvex
