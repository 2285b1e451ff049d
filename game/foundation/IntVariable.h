/*
 * A 32-bit signed integer instance of the Variable template, with no members added.
 */
#pragma once
#include <cstdint>

#include "game/foundation/Variable.h"

namespace torvex {

class IntVariable final : public Variable<std::int32_t> {};

}  // namespace torvex
