#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace torvex {

// Puts its rectangle back at one anchored position every time it is enabled.
class SetAnchoredPositionOnEnable final : public engine::Behaviour {
public:
    engine::Vector2 _position;

protected:
    void OnEnable() override {
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(_position);
    }
};

}  // namespace torvex
