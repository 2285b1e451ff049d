#pragma once
#include <optional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/foundation/StringVariable.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// While enabled, shows a text variable in the text on its own object; an absent value shows as empty.
class SetTextFromVariable final : public engine::Behaviour {
public:
    engine::AssetRef<StringVariable> _variable;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const std::optional<std::string>& value);

    engine::Handle<engine::ui::Text> mText;
};

}  // namespace torvex
