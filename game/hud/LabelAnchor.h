#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Where a name label belongs: one per labelled object, holding the label's wall rule.
class LabelAnchor final : public engine::Behaviour {
public:
    bool HideBehindWalls = false;
};

}  // namespace torvex
