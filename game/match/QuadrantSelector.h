#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Marks a part of a map's hand-built quarter that only some of the built copies keep: the copy
// "[auto q1]" keeps it when q1 is set, "[auto q2]" when q2 is, "[auto q3]" when q3 is.
class QuadrantSelector final : public engine::Behaviour {
public:
    bool q1 = false;
    bool q2 = false;
    bool q3 = false;
};

}  // namespace torvex
