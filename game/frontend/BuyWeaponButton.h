#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// The texts of the shop screen's purchase button, for the scene to fill.
class BuyWeaponButton final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Text> PriceText;
    engine::Handle<engine::ui::Text> Text;
};

}  // namespace torvex
