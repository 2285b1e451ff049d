#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace torvex {

// Gives its canvas a drawing order at the first enable only, so a later change of the order survives.
class SetCanvasSortingOrder final : public engine::Behaviour {
public:
    std::int16_t _sortingOrder = 0;

protected:
    void OnEnable() override {
        if (mIsSet) return;
        if (auto* canvas = GetComponentInParent<engine::ui::Canvas>()) canvas->sortingOrder = _sortingOrder;
        mIsSet = true;
    }

private:
    bool mIsSet = false;
};

}  // namespace torvex
