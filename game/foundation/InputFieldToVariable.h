#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/foundation/StringVariable.h"

namespace engine::ui {
class InputField;
}

namespace torvex {

// While enabled, writes every edit of the input field on its own object into a text variable.
class InputFieldToVariable final : public engine::Behaviour {
public:
    engine::AssetRef<StringVariable> _variable;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChanged(const std::string& text);

    engine::Handle<engine::ui::InputField> mField;
};

}  // namespace torvex
