#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class RectTransform;
}

namespace torvex {

// Where a name label belongs: one per labelled object, at the point the label hangs over. The label
// system keeps each label's state here, so an anchor carries it across frames.
class LabelAnchor final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::RectTransform> LabelRect;   // the label on screen; empty until the first refresh
    float MaxDistanceFromCamera = 0.f;                      // set on registration
    float MaxSqrDistanceFromCamera = 0.f;
    float NextRaycast = 0.f;   // seconds of game time from which the next wall test may run
    bool HideBehindWalls = false;
    bool BehindWall = false;   // the last wall test's result, kept until the next one
};

}  // namespace torvex
