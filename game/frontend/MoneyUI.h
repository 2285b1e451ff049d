#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// The shop screen's coin counter, on an object with a text. The text is written only when the coins
// change, never when the screen opens.
class MoneyUI final : public engine::Behaviour {
public:
    void OnMoneyChanged(int money);
};

}  // namespace torvex
