#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Keeps a match object alive while "MainScene" is replaced by the map, then hands it to the map scene.
// The object is at home while "MainScene" is active, carried (kept across loads) until the first frame
// in which a map scene is active, and from then on a member of the map that dies with it. Any other
// scene becoming active first ("ConnectionLostScene", "ShopScene") destroys it.
class MatchObjectsCarrier final : public engine::Behaviour {
protected:
    void Awake() override;
    void Update() override;
};

}  // namespace torvex
