#pragma once
#include "game/foundation/Variable.h"

namespace torvex {

class BoolVariable final : public Variable<bool> {
public:
    // Lets the variable stand directly in a condition.
    operator bool() const { return Value(); }
};

}  // namespace torvex
