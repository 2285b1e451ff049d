#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/foundation/BaseButton.h"

namespace torvex {

// Hides one object the moment the button is touched. An automated client presses it as soon as it is
// enabled.
class HideGameObjectOnClick final : public BaseButton {
public:
    engine::Handle<engine::GameObject> _gameObjectToHide;

protected:
    void OnEnable() override;
    void OnClick() override;
};

}  // namespace torvex
