/*
 * A float instance of the Variable template that adds no members of its own.
 */
#pragma once
#include "game/foundation/Variable.h"

namespace torvex {

class FloatVariable final : public Variable<float> {};

}  // namespace torvex
