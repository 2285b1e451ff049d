/*
 * Writes the given coin count as decimal digits, and does nothing on an object without a text.
 */
#include "game/frontend/MoneyUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace torvex {

void MoneyUI::OnMoneyChanged(int money) {
    if (auto* text = GetComponent<engine::ui::Text>()) text->text = std::to_string(money);
}

}  // namespace torvex
