#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class InputField;
}

namespace torvex {

// Puts the nickname rule on the text field of its own object as the field's per-character filter while
// enabled.
class NameInput final : public engine::Behaviour {
public:
    static constexpr char32_t NullCharacter = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::ui::InputField> mField;
};

}  // namespace torvex
