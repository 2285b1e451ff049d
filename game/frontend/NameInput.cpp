/*
 * Looks the field up again on each enable and clears its validator on disable, in both cases only
 * if the handle still yields a field.
 */
#include "game/frontend/NameInput.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/frontend/PlayerNameManager.h"

namespace torvex {

void NameInput::OnEnable() {
    mField = gameObject().GetComponent<engine::ui::InputField>();
    if (engine::ui::InputField* field = mField.get()) field->validator = &PlayerNameManager::IsValid;
}

void NameInput::OnDisable() {
    if (engine::ui::InputField* field = mField.get()) field->validator = nullptr;
}

}  // namespace torvex
